// valmor-cli certificate: the payment certificate due after a progress
// statement as the certificate window computes it when it opens, one line
// per figure (caption, amount). Reads the description file only.
#include <iostream>
#include <string>
#include <vector>

#include "accounting/certificate.h"
#include "accounting_project.h"
#include "command.h"
#include "common_options.h"
#include "foundation/formatting.h"
#include "shell/description_file.h"

namespace valmor::cli {
namespace {

// Usage line shown by ReportUsage and in the command list.
constexpr const char* kUsageText =
    "certificate PROJECTDIR --statement S\n"
    "      the payment certificate after progress statement S from the statement totals\n"
    "      stored in the description file: one line per figure (caption, amount in the\n"
    "      books' currency). Nothing is written";

int RunCertificate(const std::vector<std::string>& args) {
  std::string error;
  const auto parsed = ParseAccountingArguments(args, "--statement", error);
  if (!parsed) return ReportUsage("certificate", error, kUsageText);
  // The shared parser accepts a missing option as 0, but a certificate always needs a statement.
  if (parsed->number == 0) {
    return ReportUsage("certificate", UiText("--statement fehlt", "manca --statement"),
                       kUsageText);
  }
  // The massbuch lookup is used so that the description is read from the folder holding the books,
  // which may be the accounting folder the project names.
  const auto project = FindAccountingProject(parsed->folder, "massbuch", error);
  if (!project) {
    std::cerr << "valmor-cli certificate: " << error << "\n";
    return kFailure;
  }
  const ProfileFile description(shell::DescriptionPath(project->folder.string()));
  shell::Description record;
  shell::ReadAccountingData(description, record);
  // The flag FindAccountingProject read replaces whatever ReadAccountingData stored, so the
  // figures follow the books' currency.
  record.euro = project->euro;
  const accounting::Certificate certificate =
      accounting::LoadCertificate(description, parsed->number, record);
  for (const accounting::CertificateLine& line : accounting::CertificateLines(certificate)) {
    std::cout << UiText(line.german, line.italian) << '\t'
              << FormatNumber(line.amount, certificate.euro ? 2 : 0) << '\n';
  }
  return kOk;
}

const CliCommand kCertificateCommand("certificate", kUsageText, RunCertificate);

}  // namespace
}  // namespace valmor::cli
