#pragma once
// The folder dialog ("Arbeitsverzeichnisse einstellen"): shows the program
// folder and the four working folders, lets the user choose each of the
// four with the folder picker, and on "&Speichern" (F12) validates and
// writes them to "valmor.ini" step by step. "&Zurück" (Esc) cancels.
#include <QLineEdit>
#include <array>
#include <functional>
#include <string>

#include "platform/profile/profile_file.h"
#include "platform/widgets/mask_dialog.h"
#include "shell/app_state.h"
#include "shell/folder_dialog_rules.h"

namespace valmor {

class TSetPathsMask : public TMaskDialog {
  Q_OBJECT
 public:
  // Chooses a folder starting at the given one; "" when cancelled.
  using FolderPicker = std::function<QString(QWidget* parent, const QString& startFolder)>;

  struct Context {
    shell::WorkingFolders folders;
    std::string homeFolder;
    std::string tempFolder;
    FolderPicker pickFolder;  // the folder picker by default
  };

  TSetPathsMask(Context context, ProfileFile& valmorIni, QWidget* parent = nullptr);

  // The ". . ." button of a field.
  void ChooseFolder(shell::PickerKind kind);
  // Validates and writes; closes with OK when every step passed.
  void Save() override;

  shell::FolderDialogFields Fields() const;
  QLineEdit* Field(shell::PickerKind kind) const;
  QLineEdit* ProgramField() const { return program_; }

 private:
  Context context_;
  ProfileFile& valmorIni_;
  QLineEdit* program_;
  std::array<QLineEdit*, 4> fields_{};
};

}  // namespace valmor
