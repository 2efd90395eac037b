#pragma once
// The project description dialog: four pages ("Ausschreibung",
// "Buchhaltung", "Vertrag", "Zusatzverträge") over a copy of the
// description record, the two archive choosers, the supplementary-contract
// tabs, and the menu "Beenden", "Speichern", "Prozentsätze",
// "Vorbemerkungen", "Nachbemerkungen", "Allgemeine Daten einfügen".
// "Speichern" writes the record into the accounting folder's "beschr.ini";
// "Beenden" leaves the record as it was.
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/widgets/entry_field.h"
#include "platform/widgets/mask_dialog.h"
#include "shell/description.h"
#include "shell/description_editing.h"
#include "shell/description_fields.h"
#include "shell/project_stores.h"

namespace valmor {

class TBeschrMask : public TMaskDialog {
  Q_OBJECT
 public:
  struct Context {
    shell::ProjectStores* stores = nullptr;  // probes the chosen archives
    std::string textsFolder;                 // ending in "/"
    std::string projectsFolder;              // "valmvar.ini" lives here
    std::string saveFolder;                  // the accounting folder, no trailing "/"
    std::string projectFolder;               // the remark texts, no trailing "/"
  };
  // Chooses an archive among `names`; "" when the user went back.
  using ArchivePicker =
      std::function<std::string(QWidget* parent, const std::vector<std::string>& names)>;
  // Opens the remark dialog on the project folder for one group.
  using RemarkEditor = std::function<void(QWidget* parent, bool closingRemarks)>;

  explicit TBeschrMask(QWidget* parent = nullptr);

  void SetArchivePicker(ArchivePicker picker) { pickArchive_ = std::move(picker); }
  void SetRemarkEditor(RemarkEditor editor) { editRemarks_ = std::move(editor); }

  // Loads the record into the dialog (without showing it). The archive
  // choosers are enabled unless `archivesFixed`.
  void Load(const shell::Description& record, Context context, bool archivesFixed);
  // Load, show modally; on "Speichern" the record takes the dialog's copy
  // (with the archive-changed flags); otherwise its flags are cleared.
  bool Edit(shell::Description& record, Context context, bool archivesFixed);

  const shell::Description& Copy() const { return copy_; }
  // The entry field of a key ("tit1ge", "zsumme", ...), or null.
  TEntryField* Field(const char* key) const;
  QCheckBox* Flag(const char* key) const;
  QTabWidget* Pages() const { return pages_; }
  QTabBar* ContractTabs() const { return contractTabs_; }
  QAction* GeneralDataItem() const { return generalData_; }

  // The commands.
  void Save() override;
  void reject() override;
  void ChooseArchive(shell::ArchiveChooser chooser);
  void InsertGeneralData();

 private:
  struct Bound {
    const shell::DescriptionField* spec;
    TEntryField* edit;
    QCheckBox* box;
    int page;
  };
  struct BoundContract {
    const shell::ContractField* spec;
    TEntryField* edit;
  };
  QWidget* BuildPage(int page);
  QWidget* BuildSupplementaryPage();
  QMenuBar* BuildMenu();
  TEntryField* MakeField(QWidget* parent, int maxLength, int decimals, bool numeric);
  // A caption and the key's entry field at (row, column) of the grid.
  template <typename Record>
  TEntryField* PlaceField(QGridLayout* grid, int row, int column, const char* hint,
                          const shell::FieldSpec<Record>& spec);
  void ShowFields();
  void ShowContract(int slot);
  void RebuildContractTabs();
  // Takes the page's fields into the copy; false (with the status message)
  // when one fails its check.
  bool TakePage(int page);
  bool TakeContract();
  // Runs the field's leave rules and takes its text into the record.
  template <typename Record>
  bool TakeField(TEntryField* edit, Record& record, const shell::FieldSpec<Record>& spec);
  void PageChanging(int page);
  void ContractTabChosen(int tab);
  void ShowArchiveNames();
  void EditRemarks(bool closingRemarks);

  shell::Description copy_;
  Context context_;
  bool modified_ = false;  // typed into a field, ticked a box or chose an archive
  bool saved_ = false;
  int shownPage_ = 0;
  int shownContract_ = 0;
  std::vector<Bound> fields_;
  std::vector<BoundContract> contractFields_;
  QTabWidget* pages_;
  QTabBar* contractTabs_ = nullptr;
  QLineEdit* standardPanel_ = nullptr;
  QLineEdit* specialPanel_ = nullptr;
  QPushButton* chooseStandard_ = nullptr;
  QPushButton* chooseSpecial_ = nullptr;
  QAction* generalData_ = nullptr;
  ArchivePicker pickArchive_;
  RemarkEditor editRemarks_;
};

}  // namespace valmor
