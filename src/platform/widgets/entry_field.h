#pragma once
// An entry field following the program's conventions: while focused it has
// a cyan background and its hint stands in the first status panel of its
// window; Enter moves to the next field of the window and Shift+Enter to
// the previous one; on leaving, the leave rules (trim, default, required,
// required length, decimals) run and a problem goes to the status bar with
// a beep. Fields join their window's entry in the field registry.
#include <QLineEdit>
#include <QPalette>

#include "foundation/entry_field_rules.h"

namespace valmor {

class TEntryField : public QLineEdit {
  Q_OBJECT
 public:
  explicit TEntryField(QWidget* parent = nullptr);

  void SetRules(const EntryFieldRules& rules) { rules_ = rules; }
  const EntryFieldRules& Rules() const { return rules_; }

  // Runs the leave rules now: rewrites the text and reports a problem in
  // the status bar with a beep. Returns false when there was a problem.
  bool ApplyLeaveRules();

  // The window this field was registered with (null before).
  QWidget* Form() const { return form_; }
  void AttachToForm(QWidget* form) { form_ = form; }

  // True once the user typed into the field, until ForgetTyping.
  bool WasTyped() const { return typed_; }
  void ForgetTyping() { typed_ = false; }

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowInFirstPanel(const QString& text) const;

  EntryFieldRules rules_;
  QPalette normalPalette_;
  QWidget* form_ = nullptr;
  bool typed_ = false;
};

// Gives `field` the focus back after the window's own checks refused its
// value (a code not in the project, a name already taken): the message those
// checks put in the status bar stays readable instead of giving way to the
// field's hint.
void RefocusRefusedField(QLineEdit* field);

}  // namespace valmor
