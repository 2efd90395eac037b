/*
 * Builds the folder dialog: a read-only program-folder row and four read-only working-folder rows,
 * each with a ". . ." button that runs the folder picker from the context and writes the choice
 * back into its field. The constructor fills the rows from the working folders through
 * shell::InitialFolderFields. ChooseFolder works out where the picker starts and, for the texts
 * folder, prepares that folder before taking the choice. Save hands the four field texts to
 * shell::ValidateAndSavePaths and closes with OK only when that reports them saved. Because the
 * fields are read-only, the user changes a path only through the picker.
 */
#include "shell/ui/set_paths_mask.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/files/local_paths.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/message_boxes.h"
#include "shell/ui/sel_dir_form.h"

namespace valmor {

namespace {

using shell::PickerKind;

// Paths travel as UTF-8 std::string, so the conversion keeps non-ASCII folder names intact.
QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

QLineEdit* ReadOnlyField(QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setReadOnly(true);
  field->setMinimumWidth(360);
  return field;
}

}  // namespace

TSetPathsMask::TSetPathsMask(Context context, ProfileFile& valmorIni, QWidget* parent)
    : TMaskDialog(parent),
      context_(std::move(context)),
      valmorIni_(valmorIni),
      program_(ReadOnlyField(this)) {
  setObjectName("TSetPathsMask");
  SetHint(this, "Arbeitsverzeichnisse einstellen#Impostare le cartelle di lavoro");
  // An empty picker in the context falls back to the real folder picker, so a caller such as a
  // test can pass its own.
  if (!context_.pickFolder) context_.pickFolder = &TSelDirForm::Choose;

  auto* grid = new QGridLayout;
  auto addRow = [&](int row, const char* hint, QLineEdit* field) {
    auto* label = new QLabel(this);
    SetHint(label, hint);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
  };
  addRow(0, "Programm#Programma", program_);
  // Row i is stored in fields_[i], and Field looks a kind up as fields_[static_cast<int>(kind)],
  // so the kinds here must appear in the order of their numeric values, 0 to 3, or Field would
  // return another row's field.
  const std::array<std::pair<PickerKind, const char*>, 4> rows = {{
      {PickerKind::Projects, "Projekte#Progetti"},
      {PickerKind::Texts, "Preislisten#Elenchi prezzi"},
      {PickerKind::Work, "Arbeitsverzeichnis#Directory di lavoro"},
      {PickerKind::Models, "Verzeichnis der Vorlagen#Directory per i modelli di stampa"},
  }};
  for (int i = 0; i < 4; ++i) {
    const auto [kind, hint] = rows[i];
    fields_[i] = ReadOnlyField(this);
    addRow(i + 1, hint, fields_[i]);
    auto* choose = new QPushButton(". . .", this);
    // Without this, a focused ". . ." button would become the dialog's default, and Enter would
    // open the picker instead of reaching the dialog's own buttons.
    choose->setAutoDefault(false);
    // The init-capture copies the kind into each button's lambda, so every button still knows its
    // own row after the loop has moved on.
    connect(choose, &QPushButton::clicked, this, [this, k = kind] { ChooseFolder(k); });
    grid->addWidget(choose, i + 1, 2);
  }

  // Shown without a trailing separator, like the folders chosen through ChooseFolder.
  program_->setText(Q(files::WithoutTrailingSeparator(context_.folders.programFolder)));
  const shell::FolderDialogFields initial = shell::InitialFolderFields(context_.folders);
  Field(PickerKind::Projects)->setText(Q(initial.projects));
  Field(PickerKind::Texts)->setText(Q(initial.texts));
  Field(PickerKind::Work)->setText(Q(initial.work));
  Field(PickerKind::Models)->setText(Q(initial.models));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(MakeSaveButton("&Speichern#&Salvare"));
  buttons->addWidget(MakeQuitButton("&Zurück#&Ritorna"));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addStretch();
  layout->addLayout(buttons);
}

QLineEdit* TSetPathsMask::Field(PickerKind kind) const { return fields_[static_cast<int>(kind)]; }

shell::FolderDialogFields TSetPathsMask::Fields() const {
  return {Field(PickerKind::Projects)->text().toStdString(),
          Field(PickerKind::Texts)->text().toStdString(),
          Field(PickerKind::Work)->text().toStdString(),
          Field(PickerKind::Models)->text().toStdString()};
}

void TSetPathsMask::ChooseFolder(PickerKind kind) {
  QLineEdit* field = Field(kind);
  // The start folder is derived from the field's trimmed text together with the known working,
  // home and temp folders, so an empty or blank field still gives the picker a place to start.
  const std::string start =
      shell::PickerStartFolder(kind, field->text().trimmed().toStdString(), context_.folders,
                               context_.homeFolder, context_.tempFolder);
  const QString chosen = context_.pickFolder(this, Q(start));
  // An empty result means the picker was cancelled; the field keeps its old text.
  if (chosen.isEmpty()) return;
  const std::string folder = files::WithoutTrailingSeparator(chosen.toStdString());
  if (kind == PickerKind::Texts) {
    // A returned value names the failure; the error is shown and the field keeps its previous
    // folder, so the dialog never displays a texts folder that could not be prepared.
    if (const auto failed = shell::PrepareTextsFolder(folder)) {
      ShowError(this, UiPair(shell::CreateFolderError(*failed)));
      return;
    }
  }
  field->setText(Q(folder));
}

// On a failed validation the warning is shown and the dialog stays open for correction; only a
// saved result closes it with accept().
void TSetPathsMask::Save() {
  const shell::SavePathsResult result =
      shell::ValidateAndSavePaths(Fields(), valmorIni_, context_.homeFolder);
  if (!result.saved) {
    ShowWarning(this, UiPair(result.warning));
    return;
  }
  accept();
}

}  // namespace valmor
