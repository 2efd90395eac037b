// The main window's print menu: the report dialogs on the open project.
#include "accounting/ui/msbu_print_mask.h"
#include "accounting/ui/regie_print_mask.h"
#include "accounting/ui/register_print_mask.h"
#include "accounting/ui/statement_print_mask.h"
#include "accounting/ui/summary_print_mask.h"
#include "estimate/list_source.h"
#include "estimate/ui/suche_mask.h"
#include "estimate/percentages.h"
#include "interchange/ui/annex_export_mask.h"
#include "interchange/ui/bill_export_mask.h"
#include "interchange/ui/exp_imp_txt_mask.h"
#include "interchange/ui/exp_perizia_mask.h"
#include "interchange/ui/exp_vergleich_mask.h"
#include "platform/profile/profile_file.h"
#include "shell/description_file.h"
#include "reports/new_prices_table.h"
#include "reports/template_project_data.h"
#include "reports/ui/cost_estimate_mask.h"
#include "reports/ui/document_fill_mask.h"
#include "reports/ui/new_prices_mask.h"
#include "reports/ui/price_list_mask.h"
#include "reports/ui/quantity_calculation_mask.h"
#include "reports/ui/variant_comparison_mask.h"
#include "shell/new_price_labels.h"
#include "shell/store_project_stores.h"
#include "shell/store_set_accounting.h"
#include "shell/store_set_estimate.h"
#include "shell/ui/valmor_mask.h"

namespace valmor {

// Every estimate report dialog and both bill and annex exports take their data source from here.
// costSource_ is built on the first call and reused after that, so all of them read through the
// same list source. The context holds only a raw pointer to it, so costSource_ has to outlive
// every dialog built from this context.
TStKstMask::Context TValmorMask::EstimateReportContext() {
  if (costSource_ == nullptr) {
    shell::EstimateStores& stores = storeSet_->Estimate();
    costSource_ = std::make_unique<estimate::TListSource>(estimate::TListSource{
        stores.massen, stores.texts, projectUi_, 0, shell::NewPriceLabels(*storeSet_)});
  }
  TStKstMask::Context context;
  context.source = costSource_.get();
  context.projectFolder = state_.projectFolder;
  context.programSettings = state_.folders.settingsFile;
  context.options = &userSettings_->Options();
  context.workingFile = state_.folders.outputDocument;
  context.projectEuro = record_.euro;
  // Dialogs are built once and reused, so values that can change between openings are re-read
  // through this callback rather than stored once. For example, nextVariant 3 gives highestVariant
  // 2, and nextVariant 0 gives max(-1, 0) = 0.
  context.refresh = [this](TStKstMask::Context& c) {
    c.highestVariant = std::max(state_.nextVariant - 1, 0);
    c.titleLanguage = Languages().titleLanguage;
    c.projectEuro = record_.euro;
  };
  // The callback runs once here so the returned context already holds the current values before
  // any dialog sees it.
  context.refresh(context);
  context.print.userSettings = &userSettings_->Registry();
  context.print.projectFolder = state_.projectFolder;
  // Position picking goes through PickPosition, which hands back an empty result when no project
  // is open.
  context.pickPosition = [this](const estimate::TSearchRequest& request) {
    return PickPosition(request);
  };
  return context;
}

// The search dialog is created on first use and reused. Its slot callback has its own lazily built
// list source, searchSource_, which is separate from the one the reports use.
estimate::TSucheMask* TValmorMask::SearchMask() {
  if (searchMask_ == nullptr) {
    searchMask_ = new estimate::TSucheMask(
        [this](int slot) {
          estimate::TSearchSlot found;
          // Only slot 0 is served. Any other slot, or a closed project, gets a default-constructed
          // slot.
          if (slot != 0 || !state_.projectOpen) return found;
          if (searchSource_ == nullptr) {
            shell::EstimateStores& stores = storeSet_->Estimate();
            searchSource_ = std::make_unique<estimate::TListSource>(estimate::TListSource{
                stores.massen, stores.texts, projectUi_, 0, shell::NewPriceLabels(*storeSet_)});
          }
          found.source = searchSource_.get();
          found.projectCode = record_.projkode;
          // This uses the same variant derivation as the report context: nextVariant minus one,
          // never below 0.
          found.highestVariant = std::max(state_.nextVariant - 1, 0);
          return found;
        },
        this);
  }
  return searchMask_;
}

estimate::TPickedPosition TValmorMask::PickPosition(const estimate::TSearchRequest& request) {
  // With no project open this returns a default-constructed pick and never creates the search
  // dialog.
  if (!state_.projectOpen) return {};
  return SearchMask()->PickPosition(request);
}

// The dialog is created from the context on the first click and only re-executed after that. Later
// changes therefore reach it only through the context's refresh callback.
void TValmorMask::Kostenberechung1Click() {
  if (!state_.projectOpen) return;
  if (costMask_ == nullptr) costMask_ = new TStKstMask(EstimateReportContext(), this);
  costMask_->exec();
}

void TValmorMask::Massenberechnung1Click() {
  if (!state_.projectOpen) return;
  if (quantityMask_ == nullptr) quantityMask_ = new TStMssMask(EstimateReportContext(), this);
  quantityMask_->exec();
}

void TValmorMask::PriceListClick(PriceListMode mode) {
  if (!state_.projectOpen) return;
  // There is one cached dialog per mode, indexed by the mode's integer value. The reference lets
  // the assignment below fill that array slot directly.
  QDialog*& mask = priceListMasks_[static_cast<int>(mode)];
  if (mask == nullptr) mask = new TStPrzMask(mode, EstimateReportContext(), this);
  mask->exec();
}

void TValmorMask::VarKostenClick() {
  if (!state_.projectOpen) return;
  if (comparisonMask_ == nullptr) comparisonMask_ = new TStVarMask(EstimateReportContext(), this);
  comparisonMask_->exec();
}

void TValmorMask::BillExportClick() {
  if (!state_.projectOpen) return;
  if (billExportMask_ == nullptr) {
    // Only the source pointer is kept from the temporary context. Building it still creates
    // costSource_ if this is the first estimate dialog opened.
    billExportMask_ = new interchange::TExcelLeistNewMask(
        {EstimateReportContext().source, &record_, state_.projectFolder}, this);
  }
  billExportMask_->exec();
}

namespace {

// The comparison Excel export and the perizia export both use this context. It points into the
// store set, so the stores must outlive the dialogs that hold it.
interchange::ComparisonMaskContext ComparisonContext(shell::StoreSet& stores,
                                                     const shell::AppState& state,
                                                     const shell::Description& record) {
  interchange::ComparisonMaskContext context;
  context.massen = &stores.Estimate().massen;
  context.texts = &stores.Estimate().texts;
  context.books = &stores.Accounting().msbu;
  context.lists = &stores.Accounting().regie;
  context.projectFolder = state.projectFolder;
  context.modelsFolder = state.folders.modelsFolder;
  context.programFolder = state.folders.programFolder;
  // record is captured by reference, so vaufab is read at each call and reflects the record as it
  // is then.
  context.vaufab = [&record] { return record.vaufab; };
  // The folder is copied by value. The cached dialogs therefore keep the project folder that was
  // current when they were first created.
  const std::string folder = state.projectFolder;
  // Each call reloads that variant's percentages from the description file and returns its two
  // note texts as a pair.
  context.variantNotes = [folder](int variant) {
    const estimate::TPercentages p =
        estimate::LoadPercentages(ProfileFile(shell::DescriptionPath(folder)), variant);
    return std::make_pair(p.anmerkung, p.commento);
  };
  return context;
}

}  // namespace

void TValmorMask::VarianteVergleichExcelClick() {
  if (!state_.projectOpen) return;
  if (vergleichExcelMask_ == nullptr) {
    vergleichExcelMask_ =
        new interchange::TExpVergleichMask(ComparisonContext(*storeSet_, state_, record_), this);
  }
  vergleichExcelMask_->exec();
}

void TValmorMask::PeriziaClick() {
  if (!state_.projectOpen) return;
  if (periziaMask_ == nullptr) {
    periziaMask_ =
        new interchange::TExpPeriziaMask(ComparisonContext(*storeSet_, state_, record_), this);
  }
  periziaMask_->exec();
}

void TValmorMask::AnnexExportClick() {
  if (!state_.projectOpen) return;
  if (annexExportMask_ == nullptr) {
    annexExportMask_ = new interchange::TExcelKostenBZNeuMask(
        {EstimateReportContext().source, &record_, state_.projectFolder}, this);
  }
  annexExportMask_->exec();
}

void TValmorMask::Mabuch1Click() {
  if (!state_.projectOpen) return;
  if (bookPrintMask_ == nullptr) {
    shell::EstimateStores& stores = storeSet_->Estimate();
    // TBookPrintProject takes the title language as it is now. The refresh callback below updates
    // it on later prints of the cached dialog.
    accounting::TStMsbuMask::Context context{
        TBookPrintProject{storeSet_->Accounting().msbu, stores.massen, stores.texts,
                          state_.projectFolder, state_.folders.settingsFile,
                          Languages().titleLanguage},
        record_.projkode};
    context.options = &userSettings_->Options();
    context.workingFile = state_.folders.outputDocument;
    context.refresh = [](accounting::TStMsbuMask::Context& c) {
      c.project.titleLanguage = Languages().titleLanguage;
    };
    context.print.userSettings = &userSettings_->Registry();
    context.print.projectFolder = state_.projectFolder;
    bookPrintMask_ = new accounting::TStMsbuMask(std::move(context), this);
  }
  // The static_cast depends on bookPrintMask_ being assigned only above, and only a TStMsbuMask.
  accounting::PrintMeasurementBook(*static_cast<accounting::TStMsbuMask*>(bookPrintMask_));
}

// Unlike the cached dialogs, this context is rebuilt on every click. It always carries the current
// title language and folders. kind, statement and list are passed straight through to the daywork
// list printing.
void TValmorMask::PrintListsClick(int kind, int statement, int list) {
  if (!state_.projectOpen) return;
  accounting::TStRegieMask::Context context(TRegiePrintProject{
      storeSet_->Accounting().regie, storeSet_->Accounting().msbu, storeSet_->Estimate().texts,
      state_.projectFolder, state_.folders.settingsFile, Languages().titleLanguage});
  context.options = &userSettings_->Options();
  context.workingFile = state_.folders.outputDocument;
  context.print.userSettings = &userSettings_->Registry();
  context.print.projectFolder = state_.projectFolder;
  accounting::PrintDayworkList(this, std::move(context),
                               std::filesystem::path(state_.projectFolder) / "beschr.ini", kind,
                               statement, list);
}

// Each call bundles both accounting stores, the estimate's quantity and text stores, the folders
// and the title language current at that moment.
TStatementPrintProject TValmorMask::AccountingPrintProject() {
  return TStatementPrintProject{storeSet_->Accounting().msbu, storeSet_->Accounting().regie,
                                storeSet_->Estimate().massen, storeSet_->Estimate().texts,
                                state_.projectFolder,         state_.folders.settingsFile,
                                Languages().titleLanguage};
}

// This context is built anew on each click, so the statements always print with the present
// settings. No dialog is cached here.
void TValmorMask::Sal1Click() {
  if (!state_.projectOpen) return;
  accounting::PrintProgressStatement::Context context(AccountingPrintProject());
  context.options = &userSettings_->Options();
  context.workingFile = state_.folders.outputDocument;
  context.print.userSettings = &userSettings_->Registry();
  context.print.projectFolder = state_.projectFolder;
  accounting::PrintProgressStatements(this, std::move(context),
                                      std::filesystem::path(state_.projectFolder) / "beschr.ini");
}

void TValmorMask::Register1Click() {
  if (!state_.projectOpen) return;
  if (registerMask_ == nullptr) {
    // AccountingPrintProject fixes the title language at creation, and the refresh callback brings
    // it up to date later.
    accounting::TStRegMask::Context context(AccountingPrintProject());
    context.options = &userSettings_->Options();
    context.workingFile = state_.folders.outputDocument;
    context.print.userSettings = &userSettings_->Registry();
    context.print.projectFolder = state_.projectFolder;
    context.refresh = [](accounting::TStRegMask::Context& c) {
      c.project.titleLanguage = Languages().titleLanguage;
    };
    registerMask_ = new accounting::TStRegMask(std::move(context), this);
  }
  // The cast is valid because registerMask_ is set only above, to a TStRegMask.
  accounting::PrintAccountingRegister(*static_cast<accounting::TStRegMask*>(registerMask_));
}

void TValmorMask::Somma1Click() {
  if (!state_.projectOpen) return;
  if (summaryMask_ == nullptr) {
    accounting::TStSomMask::Context context(AccountingPrintProject());
    context.options = &userSettings_->Options();
    context.workingFile = state_.folders.outputDocument;
    context.print.userSettings = &userSettings_->Registry();
    context.print.projectFolder = state_.projectFolder;
    context.refresh = [](accounting::TStSomMask::Context& c) {
      c.project.titleLanguage = Languages().titleLanguage;
    };
    summaryMask_ = new accounting::TStSomMask(std::move(context), this);
  }
  // The cast is valid because summaryMask_ is set only above, to a TStSomMask.
  accounting::PrintRegisterSummary(*static_cast<accounting::TStSomMask*>(summaryMask_));
}

void TValmorMask::NeuePreise1Click() {
  if (!state_.projectOpen) return;
  // Made anew each time: the number of supplementary contracts may have
  // changed in the description since.
  delete newPricesMask_;
  TNeuePreiseMask::Context context;
  // The template data is loaded when the dialog asks for it, always with the two numeric arguments
  // 0 and 0.
  context.loadData = [this] {
    return LoadTemplateData(record_, state_.projectFolder, state_.accountingFolder, 0, 0);
  };
  // Rows are read on demand from the measurement book's new prices, with texts from the estimate
  // and the project's euro flag.
  context.rows = [this] {
    return ReadNewPriceRows(storeSet_->Accounting().msbu.NewPrices(), storeSet_->Estimate().texts,
                            record_.euro);
  };
  // This value is at least 1. For example, znum 0 or a negative value gives 1, while znum 3 stays
  // 3.
  context.contracts = std::max(record_.znum, 1);
  context.programFilesFolder = state_.folders.programFilesFolder;
  context.programFolder = state_.folders.programFolder;
  context.workingFile = state_.folders.outputDocument;
  context.print.userSettings = &userSettings_->Registry();
  context.print.projectFolder = state_.projectFolder;
  newPricesMask_ = new TNeuePreiseMask(std::move(context), this);
  newPricesMask_->exec();
}

void TValmorMask::DokumentAusfuellenClick() {
  if (!state_.projectOpen) return;
  if (documentFillMask_ == nullptr) {
    TDokAusfMask::Context context;
    // Here the variant comes from the dialog, unlike the new-prices dialog, which always loads
    // with 0.
    context.loadData = [this](int variant) {
      return LoadTemplateData(record_, state_.projectFolder, state_.accountingFolder, variant, 0);
    };
    // The highest variant is passed as a function so the cached dialog reads the current
    // nextVariant each time.
    context.highestVariant = [this] { return std::max(state_.nextVariant - 1, 0); };
    context.programFilesFolder = state_.folders.programFilesFolder;
    context.programFolder = state_.folders.programFolder;
    context.workingFile = state_.folders.outputDocument;
    context.print.userSettings = &userSettings_->Registry();
    context.print.projectFolder = state_.projectFolder;
    documentFillMask_ = new TDokAusfMask(std::move(context), this);
  }
  documentFillMask_->exec();
}

void TValmorMask::ExpTxtClick() {
  if (!state_.projectOpen) return;
  // The import/export dialog lives on the stack and is built fresh on each click.
  interchange::TExpImpTxtContext context;
  context.massen = &storeSet_->Estimate().massen;
  context.projectFolder = state_.projectFolder;
  // The project tree is rebuilt through this callback once the dialog reports changes to the
  // project.
  context.refreshProject = [this] { RebuildTree(); };
  // "Suchen": the position search on the variant of the chosen tab.
  context.pickCode = [this](int variant, const std::string& initialCode) {
    estimate::TSearchRequest request;
    request.variant = variant;
    request.initialCode = initialCode;
    const estimate::TPickedPosition picked = PickPosition(request);
    // A cancelled or refused pick comes back as an empty code.
    return picked.accepted ? picked.code : std::string();
  };
  interchange::TExpImpTxtMask dialog(std::move(context), this);
  dialog.Open();
}

}  // namespace valmor
