/*
 * Builds the frame shared by the estimate report windows and runs their print step. AddReportHead
 * and AddReportFoot fill a ReportMaskFrame with the variant tabs, code-range grid,
 * current-position field and buttons. ConnectCodeSearch later enables the search buttons when a
 * picker exists. Printing runs PrintEstimateReport, then MaskPrintSource, then the caller's build,
 * then FinishReportPrint. That last step either reports a failed status or saves the RTF and calls
 * the context's hand-over, which HandToWordProcessor supplies when missing. The remaining helpers
 * keep tabs, boxes and layout-dependent controls in step.
 */
#include "reports/ui/estimate_print_parts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStringList>

#include "platform/widgets/entry_field.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/hinted_controls.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/status_panels.h"
#include "reports/rtf_title_pages.h"
#include "reports/ui/current_position_row.h"
#include "reports/ui/qt_font_metrics.h"

namespace valmor {

TRadioGroup* MakeReportGroup(QWidget* parent, const char* name, const char* hint, int items) {
  auto* group = MakeHinted<TRadioGroup>(parent, name, hint);
  QStringList placeholders;
  for (int i = 0; i < items; ++i) placeholders << QString::number(i);
  group->SetItems(placeholders);
  // The first item is chosen, so the group always starts with a selection.
  group->SetItemIndex(0);
  return group;
}

void SetVariantTabCount(QTabBar* tabs, int highestVariant) {
  // A negative highest variant counts as 0, and at most 25 tabs are kept. For example, highest 2
  // gives 3 tabs. Tabs are only appended or removed at the end, so earlier tabs keep their
  // captions.
  const int count = std::min(std::max(highestVariant, 0), 24) + 1;
  while (tabs->count() < count) tabs->addTab(QString());
  while (tabs->count() > count) tabs->removeTab(tabs->count() - 1);
}

void AddReportHead(QWidget* parent, QVBoxLayout* layout, int highestVariant,
                   ReportMaskFrame& frame) {
  frame.variants = new QTabBar(parent);
  frame.variants->setObjectName("TabVarianten");
  // New tabs have empty text here; CaptionVariantTabs sets their captions.
  SetVariantTabCount(frame.variants, highestVariant);
  layout->addWidget(frame.variants);
  AddCodeRangeFields(parent, layout, frame);
}

void AddCodeRangeFields(QWidget* parent, QVBoxLayout* layout, ReportMaskFrame& frame) {
  const auto button = &MakeHinted<QPushButton>;
  const auto label = &MakeHintLabel;
  auto* codes = new QGridLayout;
  frame.from = MakeHintedField(parent, "EdVon", "Von#Da", 20);
  frame.to = MakeHintedField(parent, "EdBis", "bis#a", 20);
  frame.searchFrom = button(parent, "BtSuchenVon", "Suchen#Ricerca");
  frame.searchTo = button(parent, "BtSuchenBis", "Suchen#Ricerca");
  frame.searchFrom->setEnabled(false);
  frame.searchTo->setEnabled(false);
  frame.annex = MakeHintedField(parent, "EdAnlage", "AnlageNr.#Allegato no.", 7);
  frame.labels = MakeHintedField(parent, "EdKuerzel", "Kürzel#Sigla", 100);
  codes->addWidget(label(parent, "Von#Da"), 0, 0);
  codes->addWidget(frame.from, 0, 1);
  codes->addWidget(frame.searchFrom, 0, 2);
  codes->addWidget(label(parent, "bis#a"), 0, 3);
  codes->addWidget(frame.to, 0, 4);
  codes->addWidget(frame.searchTo, 0, 5);
  codes->addWidget(label(parent, "AnlageNr.#Allegato no."), 1, 0);
  codes->addWidget(frame.annex, 1, 1);
  codes->addWidget(label(parent, "Kürzel#Sigla"), 1, 3);
  codes->addWidget(frame.labels, 1, 4, 1, 2);
  layout->addLayout(codes);
}

void ConnectCodeSearch(QWidget* owner, const ReportMaskFrame& frame,
                       const TStKstMask::PositionPicker& pick, std::function<int()> variant,
                       bool variantFixed) {
  // Both buttons are enabled exactly when a picker exists, so a later call with an empty picker
  // disables them again.
  frame.searchFrom->setEnabled(static_cast<bool>(pick));
  frame.searchTo->setEnabled(static_cast<bool>(pick));
  if (!pick) return;
  // The lambda copies pick and variant so it outlives this call. variant() is evaluated at click
  // time, so the request uses the tab chosen at that moment.
  auto search = [pick, variant, variantFixed](TEntryField* field, TEntryField* other) {
    estimate::TSearchRequest request;
    request.variant = variant();
    request.variantFixed = variantFixed;
    request.initialCode = field->text().trimmed().toStdString();
    // An empty field starts the search at the other field's code. For example, an empty "bis" with
    // "Von" set to 01.02 opens at 01.02.
    if (request.initialCode.empty()) request.initialCode = other->text().trimmed().toStdString();
    const estimate::TPickedPosition picked = pick(request);
    // A cancelled pick leaves the field unchanged.
    if (picked.accepted) field->setText(QString::fromStdString(picked.code));
  };
  TEntryField* from = frame.from;
  TEntryField* to = frame.to;
  // The connections are scoped to owner and end with it. The field pointers are captured raw, so
  // the fields must live as long as owner.
  QObject::connect(frame.searchFrom, &QPushButton::clicked, owner,
                   [search, from, to] { search(from, to); });
  // This is the same search with the roles swapped: the field beside the clicked button receives
  // the code.
  QObject::connect(frame.searchTo, &QPushButton::clicked, owner,
                   [search, from, to] { search(to, from); });
}

void AddReportFoot(QWidget* parent, QVBoxLayout* layout, ReportMaskFrame& frame) {
  const auto button = &MakeHinted<QPushButton>;
  // The current-position row is added before the buttons, so it sits above them.
  frame.current = AddCurrentPositionRow(parent, layout);

  auto* buttons = new QHBoxLayout;
  frame.save = button(parent, "BtSpeichern", "Einstellungen speichern#Salvare impostazioni");
  frame.pageLayout = button(parent, "BtLayout", "Seiten &Layout#&Disposizione pagina");
  frame.print = button(parent, "BtDrucken", "&Drucken#&Stampare");
  frame.quit = button(parent, "BtBeenden", "&Beenden#&Chiudere");
  for (QPushButton* b : {frame.save, frame.pageLayout, frame.print, frame.quit})
    buttons->addWidget(b);
  layout->addLayout(buttons);
}

void CaptionVariantTabs(QTabBar* tabs) {
  // Call this again whenever tabs were added or the dialog language changed, because new tabs
  // start empty and captions follow the current language.
  for (int v = 0; v < tabs->count(); ++v) tabs->setTabText(v, VariantTabCaption(v));
}

bool RefreshReportContext(TStKstMask::Context& context, std::initializer_list<QTabBar*> tabs) {
  // The title language is saved before the refresh so that a change made by the refresh callback
  // can be detected.
  const TitleLanguage before = context.titleLanguage;
  // Without a refresh callback the context stays as it is, but the tabs are still fitted.
  if (context.refresh) context.refresh(context);
  // Tabs added here still need CaptionVariantTabs.
  for (QTabBar* bar : tabs) SetVariantTabCount(bar, context.highestVariant);
  return context.titleLanguage != before;
}

QString VariantTabCaption(int variant) {
  return variant == 0 ? UiPair("Ursprünglich", "Originale")
                      : UiPair("Variante %1", "Variante %1").arg(variant);
}

bool FinishReportPrint(
    const TCostEstimateResult& result, QtInteraction& interaction, TStatusPanels* status,
    const std::filesystem::path& workingFile, Language documentLanguage, const std::string& name,
    const std::function<void(const std::filesystem::path&, const std::string&)>& handOver,
    const ReportStatusMessage& message) {
  // The three failure statuses return false before anything is saved; only kOk continues.
  switch (result.status) {
    case TCostEstimateStatus::kLabelFilterError:
      interaction.ShowError(message(result.status, CurrentUiLanguage()));
      return false;
    case TCostEstimateStatus::kUnreadableText:
      // The unreadable text is appended on its own line below the message.
      interaction.ShowError(message(result.status, CurrentUiLanguage()) + "\n" +
                            result.unreadable);
      return false;
    case TCostEstimateStatus::kNoPosition:
      interaction.Beep();
      // "No position" is reported quietly, with a beep and the text in status panel 1 instead of
      // an error box.
      status->SetPanelText(
          1, QString::fromStdString(message(result.status, CurrentUiLanguage())));
      return false;
    case TCostEstimateStatus::kOk:
      break;
  }
  TextPair error;
  if (!SaveRtfDocument(result.document, workingFile, &error)) {
    // Save errors use the document language, while status messages use the dialog language.
    interaction.ShowError(PickText(error, documentLanguage));
    return false;
  }
  // The hand-over is reached only after a successful save, so it always receives a written file.
  handOver(workingFile, name);
  return true;
}

QCheckBox* AddNamedBox(QWidget* parent, std::vector<QCheckBox*>& boxes, const char* name,
                       const char* hint) {
  auto* box = new QCheckBox(parent);
  box->setObjectName(name);
  SetHint(box, hint);
  boxes.push_back(box);
  return box;
}

QCheckBox* FindBox(const std::vector<QCheckBox*>& boxes, const char* name) {
  for (QCheckBox* box : boxes) {
    // The first box with a matching object name wins; any later duplicates are never found.
    if (box->objectName() == QLatin1String(name)) return box;
  }
  return nullptr;
}

void FollowLayoutChoice(bool vertical, TRadioGroup* currency, QCheckBox* numbering,
                        QSpinBox* firstNumber) {
  // Euro is set before the group is disabled, so the disabled group shows the currency that will
  // print.
  if (vertical) currency->SetItemIndex(static_cast<int>(CurrencyMode::kEuro));
  currency->setEnabled(!vertical);
  numbering->setEnabled(!vertical);
  // The start number is enabled only when the layout is not vertical and numbering is ticked. For
  // example, a horizontal layout with numbering off keeps it disabled.
  firstNumber->setEnabled(!vertical && numbering->isChecked());
}

void LinkExclusiveBoxes(QCheckBox* first, QCheckBox* second) {
  // Only switching a box on clears the other. The resulting toggled(false) on the other box does
  // nothing, so the pair cannot loop.
  QObject::connect(first, &QCheckBox::toggled, second, [second](bool on) {
    if (on) second->setChecked(false);
  });
  QObject::connect(second, &QCheckBox::toggled, first, [first](bool on) {
    if (on) first->setChecked(false);
  });
}

void HandToWordProcessor(TStKstMask::Context& context, QWidget* parent,
                         std::unique_ptr<TWordPrtMask>& printMask) {
  // An existing hand-over is kept; only a missing one is supplied.
  if (context.handOver) return;
  // print is copied, but printMask is captured by reference, so the unique_ptr it names must
  // outlive context.handOver.
  const TWordPrtMask::Context print = context.print;
  context.handOver = [print, parent, &printMask](const std::filesystem::path& file,
                                                 const std::string& name) {
    // The word-processor window is created on the first hand-over and reused afterwards.
    if (!printMask) printMask = std::make_unique<TWordPrtMask>(print, parent);
    printMask->PrintDocument(file, name);
  };
}

TCostEstimateSource MaskPrintSource(const TStKstMask::Context& context,
                                    const TCostEstimateFiles& files, const LayoutSettings& layout,
                                    const FontMetrics& metrics, QLineEdit* current,
                                    const std::string& name) {
  // The values follow TCostEstimateSource's member order in aggregate initialization.
  // context.source must be non-null.
  return TCostEstimateSource{*context.source,
                             files.description,
                             files.heading,
                             layout,
                             metrics,
                             context.projectEuro,
                             context.titleLanguage,
                             files.preamble,
                             files.closingNotes,
                             [current](const std::string& code) {
                               // repaint shows each code at once, while the build is still
                               // running.
                               current->setText(QString::fromStdString(code));
                               current->repaint();
                             },
                             PrintingDay(),
                             (std::filesystem::path(context.projectFolder) / name).string()};
}

bool PrintEstimateReport(const TStKstMask::Context& context, const TCostEstimateFiles& files,
                         const LayoutSettings& layout, QLineEdit* current,
                         QtInteraction& interaction, TStatusPanels* status,
                         Language documentLanguage, const std::string& name,
                         const EstimateReportBuild& build, const ReportStatusMessage& message) {
  QtFontMetrics metrics;
  TCostEstimateSource source = MaskPrintSource(context, files, layout, metrics, current, name);
  // Status panel 1 is cleared so that a "no position" text from an earlier run does not linger.
  status->SetPanelText(1, QString());
  const TCostEstimateResult result = build(source);
  // The field is emptied after the build, whatever the result.
  current->clear();
  return FinishReportPrint(result, interaction, status, context.workingFile, documentLanguage, name,
                           context.handOver, message);
}

}  // namespace valmor
