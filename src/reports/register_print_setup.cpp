/*
 * Connects the register printouts to an open project. The register and the summary are computed
 * through WithStatementSource. The register only reads and may be compared with a variant; the
 * summary fills a scratch table through ProjectScratch. RegisterPrintSource loads a named
 * section's layout from the project description and the program settings. The remaining functions
 * read and write the option flags of the register and the summary.
 */
#include "reports/register_print_setup.h"

#include <string_view>

#include "platform/dbase/engine.h"
#include "platform/profile/profile_file.h"
#include "reports/register_layout_family.h"
#include "shell/description.h"
#include "shell/description_file.h"
#include "store/contab_db.h"
#include "store/msbu_db.h"

namespace valmor {

namespace {

// The scratch table of one printing, in the project folder. It has an engine
// of its own: the project's stores may be open for reading only, and this
// table is the one file these printouts write.
struct ProjectScratch {
  // Members are built in declaration order: the engine before the table that takes it, and the
  // table before the scratch that takes the table. The body then only sets the folder and the
  // currency read from the project's accounting data.
  explicit ProjectScratch(const TStatementPrintProject& project) {
    engine.Options().autoOpen = false;
    shell::Description record;
    shell::ReadAccountingData(project.projectFolder, record);
    scratch.folder = project.projectFolder;
    scratch.projectEuro = record.euro;
  }
  dbase::Engine engine;
  store::TContabDB table{engine};
  accounting::RegisterScratch scratch{table, {}, true};
};

}  // namespace

std::filesystem::path ScratchTablePath(const TStatementPrintProject& project) {
  return std::filesystem::path(project.projectFolder) / "contab.dbf";
}

accounting::RegisterResult ComputeProjectRegister(
    const TStatementPrintProject& project, const accounting::RegisterOptions& options,
    const std::function<void(int book, int entry)>& progress) {
  accounting::RegisterResult result;
  // The register's figures come from the books themselves; recording its
  // entries in the scratch table as well would make it several times slower
  // (docs/performance.md) for a table nothing reads back.
  WithStatementSource(project, [&](accounting::StatementSource& source) {
    result = accounting::ComputeRegister(source, options, nullptr, progress);
    // The comparison is made only when asked for and when the register came out kOk. It is made
    // inside the callback, while the source's daywork, rental and safety slots are at hand.
    if (!options.comparison || result.status != accounting::StatementStatus::kOk) return;
    accounting::ComparisonSource compared{project.massen,     &project.lists,
                                          source.dayworkSlot, source.rentalSlot,
                                          source.safety,      &project.books.NewPrices()};
    result.comparison = accounting::CompareRegisterWithVariant(result, options, compared);
  });
  return result;
}

accounting::SummaryResult ComputeProjectSummary(const TStatementPrintProject& project,
                                                const accounting::SummaryOptions& options) {
  accounting::SummaryResult result;
  // Unlike the register, the summary gets a scratch table with an engine of its own.
  ProjectScratch scratch(project);
  WithStatementSource(project, [&](accounting::StatementSource& source) {
    result = accounting::ComputeRegisterSummary(source, options, scratch.scratch);
  });
  return result;
}

TStatementPrintSource RegisterPrintSource(const TStatementPrintProject& project,
                                          const FontMetrics& metrics, const char* section) {
  const ProfileFile description(shell::DescriptionPath(project.projectFolder));
  const ProfileFile program(project.programSettings);
  return StatementPrintSource(
      project, metrics,
      LoadLayout(std::string_view(section) == kSummaryLayoutSection ? SummaryLayoutFamily()
                                                                    : RegisterLayoutFamily(),
                 description, program, section)
          .settings);
}

RegisterPrintSettings ReadRegisterPrintSettings(const ProfileFile& settings) {
  auto flag = [&](const char* key) {
    // Only "1" reads as true. A missing key gives "0", and any other value reads as false.
    return settings.ReadString(kRegisterOptionSection, key, "0") == "1";
  };
  return {flag("prttutto"), flag("alsbezahlt"), flag("kodenp")};
}

bool SaveRegisterPrintSettings(const RegisterPrintSettings& values, ProfileFile& settings) {
  auto put = [&](const char* key, bool on) {
    return settings.WriteString(kRegisterOptionSection, key, on ? "1" : "0");
  };
  // The writes short-circuit: the first one that fails stops the rest, and the result is false.
  return put("prttutto", values.full) && put("alsbezahlt", values.paid) &&
         put("kodenp", values.newPriceCodes);
}

SummaryPrintSettings ReadSummaryPrintSettings(const ProfileFile& settings) {
  auto flag = [&](const char* key) {
    return settings.ReadString(kSummaryOptionSection, key, "0") == "1";
  };
  return {flag("auchdatum"), flag("auchregie"), flag("kodenp")};
}

bool SaveSummaryPrintSettings(const SummaryPrintSettings& values, ProfileFile& settings) {
  auto put = [&](const char* key, bool on) {
    return settings.WriteString(kSummaryOptionSection, key, on ? "1" : "0");
  };
  return put("auchdatum", values.entryDates) && put("auchregie", values.withLists) &&
         put("kodenp", values.newPriceCodes);
}

}  // namespace valmor
