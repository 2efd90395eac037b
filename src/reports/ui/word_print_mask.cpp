/*
 * TWordPrtMask is the dialog that decides what happens to a finished RTF document: print it,
 * preview it, open it in the office program, or save it in another format. The constructor builds
 * the controls, connects each button to a public action and fills any context callbacks the caller
 * left empty. Prepare binds a document and its suggested name to the WordBridge, resets copies,
 * re-translates, enables the buttons that need the office program, and refills the printers.
 * PrintDocument is Prepare followed by a modal exec. Each action forwards to the bridge, and the
 * save actions first ask for a path through chooseSaveFile.
 */
#include "reports/ui/word_print_mask.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "foundation/bilingual.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/translate_form.h"
#include "reports/ui/preview_mask.h"

namespace valmor {
namespace {

// The button has no caption of its own; it comes from its hint.
QPushButton* Button(QWidget* parent, const char* hint) {
  auto* button = new QPushButton(parent);
  SetHint(button, hint);
  return button;
}

}  // namespace

TWordPrtMask::TWordPrtMask(Context context, QWidget* parent)
    : TMaskDialog(parent),
      context_(std::move(context)),
      interaction_(this),
      bridge_(interaction_, context_.office) {
  setObjectName("TWordPrtMask");
  SetHint(this, "Drucken#Stampa");
  SetAsksBeforeDiscarding(false);

  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  auto* printerLabel = new QLabel(this);
  SetHint(printerLabel, "Drucker#Stampante");
  printers_ = new QComboBox(this);
  printers_->setMinimumWidth(260);
  auto* copiesLabel = new QLabel(this);
  SetHint(copiesLabel, "Kopien#Copie");
  copies_ = new QSpinBox(this);
  copies_->setRange(1, 999);
  collate_ = new QCheckBox(this);
  SetHint(collate_, "Sortieren#Fascicolare");
  // Collation is on by default, and Prepare does not reset it.
  collate_->setChecked(true);
  grid->addWidget(printerLabel, 0, 0);
  grid->addWidget(printers_, 0, 1, 1, 2);
  grid->addWidget(copiesLabel, 1, 0);
  grid->addWidget(copies_, 1, 1);
  grid->addWidget(collate_, 1, 2);
  layout->addLayout(grid);

  missing_ = new QLabel(this);
  missing_->setWordWrap(true);
  // The notice stays hidden until Prepare finds no office program.
  missing_->hide();
  layout->addWidget(missing_);

  auto* buttons = new QGridLayout;
  print_ = Button(this, "&Drucken#&Stampare");
  preview_ = Button(this, "&Display#&Display");
  saveRtf_ = Button(this, "&Speichern#&Sal&vare");
  savePdf_ = Button(this, "Speichern als .PDF#Salvare come .PDF");
  saveOdt_ = Button(this, "Speichern als .ODT#Salvare come .ODT");
  saveDocx_ = Button(this, "Speichern als .DOCX#Salvare come .DOCX");
  open_ = Button(this, "Word / Oo aktivieren#Attivare Word / Oo");
  quit_ = Button(this, "&Beenden#&Chiudere");
  // With auto-default off, the quit button does not become the default button when it takes focus.
  quit_->setAutoDefault(false);
  buttons->addWidget(print_, 0, 0);
  buttons->addWidget(preview_, 0, 1);
  buttons->addWidget(open_, 0, 2);
  buttons->addWidget(saveRtf_, 1, 0);
  buttons->addWidget(savePdf_, 1, 1);
  buttons->addWidget(saveOdt_, 1, 2);
  buttons->addWidget(saveDocx_, 2, 0);
  buttons->addWidget(quit_, 2, 2);
  layout->addLayout(buttons);

  connect(print_, &QPushButton::clicked, this, [this] { Print(); });
  connect(preview_, &QPushButton::clicked, this, [this] { Preview(); });
  connect(saveRtf_, &QPushButton::clicked, this, [this] { SaveRtf(); });
  connect(savePdf_, &QPushButton::clicked, this,
          [this] { SaveConverted(office::DocumentFormat::Pdf); });
  connect(saveOdt_, &QPushButton::clicked, this,
          [this] { SaveConverted(office::DocumentFormat::Odt); });
  connect(saveDocx_, &QPushButton::clicked, this,
          [this] { SaveConverted(office::DocumentFormat::Docx); });
  connect(open_, &QPushButton::clicked, this, [this] { OpenInWordProcessor(); });
  // The quit button calls done() directly, because reject() ignores Esc and the close button.
  connect(quit_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

  // The defaults are filled in only when the caller left a callback empty, so callbacks supplied
  // by tests take precedence.
  if (!context_.listPrinters) context_.listPrinters = [] { return office::SystemPrinters(); };
  if (!context_.chooseSaveFile) {
    context_.chooseSaveFile = [this](const QString& title, const QString& proposed,
                                     const QString& filter) {
      return QFileDialog::getSaveFileName(this, title, proposed, filter);
    };
  }
  if (!context_.showPreview) {
    context_.showPreview = [this](const std::filesystem::path& pdf) {
      // The preview window is created on first use, owned by this dialog and reused afterwards.
      if (!previewMask_) previewMask_ = new TWprevMask(this);
      return previewMask_->PreviewDocument(pdf, true);
    };
  }
}

TWordPrtMask::~TWordPrtMask() = default;

void TWordPrtMask::Prepare(const std::filesystem::path& workingFile,
                           const std::string& suggestedName) {
  bridge_.SetDocument(workingFile, suggestedName);
  // Copies go back to 1 for every new document, while the printer choice and collation are kept.
  copies_->setValue(1);
  TranslateForm(this, Languages().uiLanguage);
  const bool office = bridge_.OfficeAvailable();
  // Save as RTF, open and quit stay enabled even without the office program.
  for (auto* b : {print_, preview_, savePdf_, saveOdt_, saveDocx_}) b->setEnabled(office);
  missing_->setVisible(!office);
  if (!office) {
    const auto m = office::OfficeMissingMessage();
    missing_->setText(QString::fromStdString(UiText(m.german, m.italian)));
  }
  // Printers are listed again on each Prepare, so printers added since the last call appear.
  FillPrinters();
}

void TWordPrtMask::PrintDocument(const std::filesystem::path& workingFile,
                                 const std::string& suggestedName) {
  Prepare(workingFile, suggestedName);
  exec();
}

void TWordPrtMask::FillPrinters() {
  printers_->clear();
  const auto list = context_.listPrinters();
  for (const auto& name : list.names) printers_->addItem(QString::fromStdString(name));
  // The last printer used is preferred. It falls back to the system default when there are no user
  // settings or no printer is stored.
  std::string last = context_.userSettings ? ReadLastPrinter(*context_.userSettings) : "";
  if (last.empty()) last = list.defaultPrinter;
  const int chosen = office::ChoosePrinter(list.names, last);
  // If ChoosePrinter returns a negative index, the combo box keeps its first item.
  if (chosen >= 0) printers_->setCurrentIndex(chosen);
}

bool TWordPrtMask::Print() {
  const std::string printer = printers_->currentText().toStdString();
  // An empty printer name is not stored, so it never replaces the remembered one.
  if (context_.userSettings && !printer.empty()) StoreLastPrinter(*context_.userSettings, printer);
  return bridge_.Print(printer, copies_->value(), collate_->isChecked());
}

bool TWordPrtMask::Preview() {
  const auto pdf = bridge_.MakePreview();
  if (!pdf) return false;
  // The preview callback returns true when the user asked to print from it; closing the preview
  // otherwise still counts as success.
  if (context_.showPreview(*pdf)) return Print();
  return true;
}

QString TWordPrtMask::AskSaveFile(const char* titleHint, office::DocumentFormat format,
                                  const char* filter) {
  // The proposed path joins the project folder with the bridge's suggested name for this format.
  const auto proposed = context_.projectFolder / bridge_.SuggestedNameFor(format);
  QString path =
      context_.chooseSaveFile(QString::fromStdString(HintText(titleHint, Languages().uiLanguage)),
                              QString::fromStdString(proposed.string()), QString::fromUtf8(filter));
  const QString extension = QString::fromStdString(office::Extension(format));
  // A path already ending in the extension, in any letter case, is kept as it is; otherwise the
  // extension is appended. An empty path stays empty and means cancel.
  if (!path.isEmpty() && !path.endsWith(extension, Qt::CaseInsensitive)) path += extension;
  return path;
}

bool TWordPrtMask::SaveRtf() {
  const QString path =
      AskSaveFile("Speichern#Salvare", office::DocumentFormat::Rtf, "Rich Text Format (*.rtf)");
  if (path.isEmpty()) return false;  // cancelled: nothing changes
  return bridge_.SaveRtf(path.toStdString());
}

bool TWordPrtMask::SaveConverted(office::DocumentFormat format) {
  // Any format other than ODT and DOCX gets the PDF filter.
  const char* filter = "PDF (*.pdf)";
  if (format == office::DocumentFormat::Odt) filter = "OpenDocument (*.odt)";
  if (format == office::DocumentFormat::Docx) filter = "Word (*.docx)";
  const QString path = AskSaveFile("Speichern#Salvare", format, filter);
  // A cancelled dialog returns false before the bridge is called.
  if (path.isEmpty()) return false;
  return bridge_.SaveAs(format, path.toStdString());
}

bool TWordPrtMask::OpenInWordProcessor() { return bridge_.OpenInOffice(); }

void TWordPrtMask::reject() {
  // Esc and the window's close button do nothing: "Beenden" ends the window.
}

}  // namespace valmor
