/*
 * Keeps one map from each window to its entry: its status bar, its entry fields in registration
 * order, a destroyed-signal connection and the problem flag. Status bars and fields are held by
 * QPointer, so destroyed ones read as null and are filtered out. A window must be registered
 * before its fields. Its entry is erased when the window is destroyed. UnregisterForm and Reset
 * disconnect that signal first, so a later destruction does not touch the map.
 */
#include "platform/widgets/field_registry.h"

#include <QMessageBox>
#include <QObject>

#include "platform/widgets/entry_field.h"
#include "platform/widgets/status_panels.h"

namespace valmor {

QString FieldModeWord(FieldMode mode) {
  switch (mode) {
    case FieldMode::kSearch:
      return QStringLiteral("Ricerca");
    case FieldMode::kEdit:
      return QStringLiteral("Modifica");
    case FieldMode::kInsert:
      return QStringLiteral("Inserimento");
    case FieldMode::kNone:
      break;
  }
  // kNone leaves the switch and yields the empty string.
  return {};
}

FieldRegistry& FieldRegistry::Instance() {
  // The registry is a function-local static, built on first use and shared by every window.
  static FieldRegistry registry;
  return registry;
}

void FieldRegistry::SetErrorSink(ErrorSink sink) { errorSink_ = std::move(sink); }

void FieldRegistry::ShowError(const char* message) const {
  const QString text = QString::fromUtf8(message);
  if (errorSink_) {
    errorSink_(text);
  } else {
    // Without a sink, the message appears in a critical message box with no parent and an empty
    // title.
    QMessageBox::critical(nullptr, QString(), text);
  }
}

bool FieldRegistry::RegisterForm(QWidget* form, TStatusPanels* status) {
  if (form == nullptr) return false;
  // Registering again only replaces the status bar; the fields, the flag and the connection stay.
  if (auto it = forms_.find(form); it != forms_.end()) {
    it->second.status = status;
    return true;
  }
  // The limit is checked only for new windows, so re-registering one of ten still succeeds.
  if (static_cast<int>(forms_.size()) >= kMaxForms) {
    ShowError(kTooManyForms);
    return false;
  }
  Entry& entry = forms_[form];
  entry.status = status;
  entry.onDestroyed =
      QObject::connect(form, &QObject::destroyed, [this, form] { forms_.erase(form); });
  return true;
}

void FieldRegistry::UnregisterForm(QWidget* form) {
  auto it = forms_.find(form);
  if (it == forms_.end()) return;
  QObject::disconnect(it->second.onDestroyed);
  forms_.erase(it);
}

bool FieldRegistry::IsRegistered(const QWidget* form) const { return Find(form) != nullptr; }

int FieldRegistry::FormCount() const { return static_cast<int>(forms_.size()); }

const FieldRegistry::Entry* FieldRegistry::Find(const QWidget* form) const {
  auto it = forms_.find(form);
  return it == forms_.end() ? nullptr : &it->second;
}

bool FieldRegistry::RegisterField(QWidget* form, TEntryField* field) {
  auto it = forms_.find(form);
  if (it == forms_.end() || field == nullptr) return false;
  auto& fields = it->second.fields;
  // Fields already destroyed are dropped first, which frees their slots toward the limit of 140.
  std::erase_if(fields, [](const QPointer<TEntryField>& f) { return f.isNull(); });
  for (const auto& known : fields) {
    // A field registered again returns true and keeps its original position in entry order.
    if (known == field) return true;
  }
  if (static_cast<int>(fields.size()) >= kMaxFields) {
    ShowError(kTooManyFields);
    return false;
  }
  fields.emplace_back(field);
  // The field learns its window here; Neighbour and the field's focus handlers go through Form().
  field->AttachToForm(form);
  return true;
}

std::vector<TEntryField*> FieldRegistry::Fields(const QWidget* form) const {
  std::vector<TEntryField*> result;
  if (const Entry* entry = Find(form)) {
    for (const auto& field : entry->fields) {
      if (!field.isNull()) result.push_back(field.data());
    }
  }
  return result;
}

TStatusPanels* FieldRegistry::StatusOf(const QWidget* form) const {
  const Entry* entry = Find(form);
  return entry ? entry->status.data() : nullptr;
}

void FieldRegistry::SetMode(const QWidget* form, FieldMode mode) {
  // Index 2 is the third panel. kNone writes the empty string, which clears it.
  if (TStatusPanels* status = StatusOf(form)) status->SetPanelText(2, FieldModeWord(mode));
}

TEntryField* FieldRegistry::Neighbour(const TEntryField* field, bool forward) const {
  const std::vector<TEntryField*> fields = Fields(field->Form());
  const int count = static_cast<int>(fields.size());
  int index = -1;
  // The loop records the last match, though RegisterField stores each field only once.
  for (int i = 0; i < count; ++i) {
    if (fields[i] == field) index = i;
  }
  if (index < 0) return nullptr;
  // At most count - 1 steps are taken, so the field itself is never returned.
  for (int step = 1; step < count; ++step) {
    // Adding count before the second modulo keeps backward steps non-negative. With 5 fields,
    // index 0 and step -1 give ((-1 % 5) + 5) % 5 = 4.
    const int next = ((index + (forward ? step : -step)) % count + count) % count;
    TEntryField* candidate = fields[next];
    // Read-only fields are skipped as well as disabled and hidden ones.
    if (candidate->isEnabled() && candidate->isVisible() && !candidate->isReadOnly()) {
      return candidate;
    }
  }
  return nullptr;
}

bool FieldRegistry::AnyTyped(const QWidget* form) const {
  for (TEntryField* field : Fields(form)) {
    if (field->WasTyped()) return true;
  }
  return false;
}

void FieldRegistry::ForgetTyping(const QWidget* form) {
  for (TEntryField* field : Fields(form)) field->ForgetTyping();
}

void FieldRegistry::NoteProblemShown(const QWidget* form) {
  // An unregistered window is ignored.
  if (auto it = forms_.find(form); it != forms_.end()) it->second.problemShown = true;
}

bool FieldRegistry::TakeProblemShown(const QWidget* form) {
  auto it = forms_.find(form);
  // Reading the flag clears it, so only the first focus-in after a problem keeps the message.
  if (it == forms_.end() || !it->second.problemShown) return false;
  it->second.problemShown = false;
  return true;
}

void FieldRegistry::Reset() {
  // Each connection is cut before the map is emptied, so a window destroyed later cannot erase an
  // entry registered afterwards.
  for (const auto& [form, entry] : forms_) QObject::disconnect(entry.onDestroyed);
  forms_.clear();
}

}  // namespace valmor
