#pragma once
// The application's field registry. Every window registers itself and its
// entry fields here: at most 10 windows at a time ("troppe forme") and at
// most 140 fields per window ("troppi campi"). The registry knows each
// window's status bar, so fields can show their hint and errors there and
// the window's editing mode word ("Ricerca", "Modifica", "Inserimento",
// never translated) can be written into the third panel.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

namespace valmor {

class TEntryField;
class TStatusPanels;

enum class FieldMode { kNone, kSearch, kEdit, kInsert };

// The mode word shown in the third status panel; empty for kNone.
QString FieldModeWord(FieldMode mode);

class FieldRegistry {
 public:
  static constexpr int kMaxForms = 10;
  static constexpr int kMaxFields = 140;
  static constexpr const char* kTooManyForms = "troppe forme";
  static constexpr const char* kTooManyFields = "troppi campi";

  // The registry of the running program.
  static FieldRegistry& Instance();

  // Where the two limit messages go; by default an error message box.
  using ErrorSink = std::function<void(const QString& message)>;
  void SetErrorSink(ErrorSink sink);

  // Registers a window with its status bar (which may be null). A window
  // registered already keeps its slot. Returns false, after showing
  // "troppe forme", when ten windows are registered. A window leaves the
  // registry by UnregisterForm or when it is destroyed.
  bool RegisterForm(QWidget* form, TStatusPanels* status);
  void UnregisterForm(QWidget* form);
  bool IsRegistered(const QWidget* form) const;
  int FormCount() const;

  // Registers an entry field of a registered window, in entry order.
  // Returns false, after showing "troppi campi", when the window has 140
  // fields already; false without a message when the window is unknown.
  bool RegisterField(QWidget* form, TEntryField* field);
  std::vector<TEntryField*> Fields(const QWidget* form) const;

  // The window's status bar, or null.
  TStatusPanels* StatusOf(const QWidget* form) const;
  // Writes the mode word into the window's third status panel.
  void SetMode(const QWidget* form, FieldMode mode);

  // The field after (forward) or before `field` among the enabled, visible
  // fields of its window, wrapping around; null when there is no other.
  TEntryField* Neighbour(const TEntryField* field, bool forward) const;

  // True when the user typed into any field of the window since the last
  // ForgetTyping.
  bool AnyTyped(const QWidget* form) const;
  void ForgetTyping(const QWidget* form);

  // A field that reported a problem in the first panel notes it, so the
  // field that takes the focus next leaves the message standing.
  void NoteProblemShown(const QWidget* form);
  bool TakeProblemShown(const QWidget* form);

  // Forgets every window (tests start from an empty registry).
  void Reset();

 private:
  struct Entry {
    QPointer<TStatusPanels> status;
    std::vector<QPointer<TEntryField>> fields;
    QMetaObject::Connection onDestroyed;
    bool problemShown = false;
  };
  const Entry* Find(const QWidget* form) const;
  void ShowError(const char* message) const;

  std::map<const QWidget*, Entry> forms_;
  ErrorSink errorSink_;
};

}  // namespace valmor
