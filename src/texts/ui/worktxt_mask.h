#pragma once
// The text archive editor: the catalogue being edited (standard texts or
// special positions) in the lower list, another archive read-only in the
// upper list to copy from, and an edit page for one entry with its code,
// units, prices and German and Italian texts.
//
// The list page's menu opens another archive, reloads, runs the archive-wide
// functions (group import, tagged-file import; the spreadsheet, reference
// price and revaluation functions are shown disabled until they exist),
// prints the catalogue lists and switches the text language. The lower list's context menu and
// keys edit (Enter), insert (Insert) and delete (Delete) entries, give an
// entry a new code or copy it under one. The editor closes only through
// "Beenden" of the list page.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/widgets/entry_field.h"
#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/qt_interaction.h"
#include "platform/widgets/tree_list.h"
#include "store/text_db.h"
#include "interchange/reference_rows.h"
#include "texts/catalogue_editing.h"

namespace valmor {

class TSucheTMask;

// What the editor needs from the program around it.
struct TextEditorContext {
  store::TTextDB* texts = nullptr;
  std::filesystem::path textsFolder;
  std::filesystem::path programFolder;  // holds the units file "masse"
  std::filesystem::path projectsFolder;
  bool editingForbidden = false;  // configuration forbidding price-list edits
  bool projectOpen = false;
  std::filesystem::path projectFolder;  // the open project's; empty for none
  // The project's own archives (never opened as the other archive).
  std::string projectStandardName;
  std::string projectSpecialName;
  // Prints the catalogue list of the archive open in `slot`: the whole
  // archive ("Drucken", "Anderen Text drucken": `code` empty) or one entry
  // ("Position drucken", its storage code). `pickCode` picks a code of that
  // archive for the list's range fields. Empty: the print entries stay
  // disabled.
  using CodePicker = std::function<std::string(const std::string& initialCode)>;
  std::function<void(store::TextKind slot, const std::string& code, CodePicker pickCode)>
      printCatalogue;
  // "Preisrevision" of the special positions: the revaluation window on the
  // archive; true when it saved prices. Empty: the entry stays disabled.
  std::function<bool()> revalueSpecialPrices;
};

class TWorktxtMask : public TMaskDialog {
  Q_OBJECT
 public:
  explicit TWorktxtMask(TextEditorContext context, QWidget* parent = nullptr);
  ~TWorktxtMask() override;

  void SetContext(TextEditorContext context);

  // Shows the editor modally on the archive `name`, open in the store as
  // kind kStandard or kSpecial.
  void ShowEditor(const std::string& name, store::TextKind kind);
  // The steps of ShowEditor before the modal run, and the list load that
  // follows it (tests call them directly).
  void Prepare(const std::string& name, store::TextKind kind);
  void LoadLists();

  // Replaceable dialogs (tests): the new-code question and the archive
  // chooser. The project chooser ("Projekttexte") is the program's project
  // picker, given by the program around the editor; it returns the chosen
  // project folder or "".
  using NewCodeAsker = std::function<std::string(const std::string& currentCode)>;
  void SetNewCodeAsker(NewCodeAsker asker) { askNewCode_ = std::move(asker); }
  using ArchiveChooser =
      std::function<std::string(const std::filesystem::path& folder, const std::string& exclude)>;
  void SetArchiveChooser(ArchiveChooser chooser) { chooseArchive_ = std::move(chooser); }
  using ProjectChooser = std::function<std::string()>;
  void SetProjectChooser(ProjectChooser chooser) { chooseProject_ = std::move(chooser); }

  // --- List page commands ----------------------------------------------
  void EditFocused();    // "Position bearbeiten", Enter
  void InsertRecord();   // "Position einfügen", Insert
  void DeleteFocused();  // "Position löschen", Delete
  void RenameFocused();  // "Kode ändern"
  void CopyFocused();    // "Kopie mit anderem Kode"
  void ViewUpper(TTreeNode* node);
  // Opens another archive of kind kStandardSecond, kSpecialSecond or
  // kProjectSecond in the upper list (the chooser asks which).
  void OpenOtherArchive(store::TextKind kind);
  bool OpenOtherTable(store::TextKind kind, const std::filesystem::path& table,
                      const QString& tabCaption);
  // Copies the upper list's nodes into the edited archive (drag and drop).
  void CopyFromUpper(const std::vector<TTreeNode*>& nodes);
  void SwitchTextLanguage();
  void GroupImport();
  void TaggedFileImport();
  // "Richtpreise durch Excel einlesen" (kFull) and "Neue Preise aus
  // Richtpreisen einlesen" (kPricesOnly) into the standard texts.
  void ImportReferencePrices(interchange::ReferenceMode mode);
  // The catalogue list of the archive in `slot` (`code` empty) or of one of
  // its entries.
  void PrintCatalogue(store::TextKind slot, const std::string& code = {});
  // "Nach Excel exportieren": the edited archive in the catalogue layout,
  // saved in the project folder (the texts folder without a project).
  void ExportArchive();
  void Quit();  // "Beenden" of the list page

  // --- Edit page ---------------------------------------------------------
  void OpenRecord(bool viewOnly, bool newRecord, TTreeNode* node, store::TextKind slot,
                  const std::string& code);
  bool SaveRecord();     // "Speichern"
  void SaveAndNew();     // "Speichern&Neu"
  void LeaveEditPage();  // "Beenden" of the edit page
  void MoveToNeighbour(bool next);
  void CopyTextsFrom(bool upper);
  bool RecordModified() const;
  bool OnEditPage() const;

  void Save() override;    // F12
  void reject() override;  // Esc

  TTreeList* Lower() const { return lower_; }
  TTreeList* Upper() const { return upper_; }
  TEntryField* CodeField() const { return code_; }
  QComboBox* UnitGerman() const { return unitGerman_; }
  QComboBox* UnitItalian() const { return unitItalian_; }
  TEntryField* PriceLire() const { return priceLire_; }
  TEntryField* PriceEuro() const { return priceEuro_; }
  QCheckBox* WithShortText() const { return withShortText_; }
  QPlainTextEdit* GermanText() const { return german_; }
  QPlainTextEdit* ItalianText() const { return italian_; }
  QAction* Action(const char* name) const;
  store::TextKind OtherSlot() const { return other_; }
  bool Writable();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void BuildListPage();
  void BuildEditPage();
  void BuildMenus();
  QAction* AddAction(QMenu* menu, const char* name, const char* hint);
  void ShowListPage();
  void LowerContextMenu(TTreeNode* node, const QPoint& pos);
  void UpperContextMenu(TTreeNode* node, const QPoint& pos);
  void RelabelLanguageEntry();
  void FillFromRecord();
  void ClearFields();
  bool ValidateCodeField();
  // The leave rules and checks of the focused entry field, as leaving it
  // would run them; false when they fail (the focus stays).
  bool FocusedFieldValid();
  void LireLeft();
  void EuroLeft();
  void ShowNodeFor(const std::string& code);
  bool Refuse(TTreeNode* node);
  std::string AskNewCode(const std::string& current);
  void LoadUpper();

  TextEditorContext context_;
  QtInteraction ui_;
  std::unique_ptr<texts::CatalogueEditing> editing_;
  std::unique_ptr<TSucheTMask> picker_;
  NewCodeAsker askNewCode_;
  ArchiveChooser chooseArchive_;
  ProjectChooser chooseProject_;

  std::string name_;
  store::TextKind edited_ = store::TextKind::kStandard;
  store::TextKind other_ = store::TextKind::kNone;
  bool euro_ = false;
  bool languageReload_ = false;
  bool refusedTakeOver_ = false;
  bool duplicatesChecked_ = false;  // once per opening of the editor

  // Edit page state.
  std::string recordCode_;
  store::TextKind recordSlot_ = store::TextKind::kStandard;
  bool viewOnly_ = false;
  bool newRecord_ = false;
  TTreeNode* returnNode_ = nullptr;
  std::optional<store::TText> record_;  // as read

  std::map<std::string, QAction*> actions_;
  QStackedWidget* pages_ = nullptr;
  QMenuBar* listMenu_ = nullptr;
  QMenuBar* editMenu_ = nullptr;
  QTabBar* tabs_ = nullptr;
  TTreeList* upper_ = nullptr;
  TTreeList* lower_ = nullptr;
  QMenu* languageMenu_ = nullptr;
  TEntryField* code_ = nullptr;
  QLabel* origin_ = nullptr;
  QComboBox* unitGerman_ = nullptr;
  QComboBox* unitItalian_ = nullptr;
  QCheckBox* withShortText_ = nullptr;
  TEntryField* priceLire_ = nullptr;
  TEntryField* priceEuro_ = nullptr;
  QPlainTextEdit* german_ = nullptr;
  QPlainTextEdit* italian_ = nullptr;
};

}  // namespace valmor
