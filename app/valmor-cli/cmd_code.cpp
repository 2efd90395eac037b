// valmor-cli code: the forms of position codes under a code structure.
#include <iostream>
#include <string>

#include "command.h"
#include "common_options.h"
#include "foundation/active_code_structure.h"
#include "foundation/code_messages.h"
#include "platform/profile/user_settings.h"

namespace valmor::cli {

namespace {

// A descriptor, or the name of one of the five structures ("Prov. BZ").
std::string DescriptorFor(const std::string& structure) {
  for (const auto& named : kKeyFormats) {
    if (named.listEntry == structure) return std::string(named.descriptor);
  }
  return structure;
}

constexpr const char* kUsageText =
    "code [--structure DESCRIPTOR] CODE...  per code: display, storage, key (20) and print\n"
    "      form (trailing zero levels left out), heading or position; or why it is invalid";

int RunCode(const std::vector<std::string>& arguments) {
  std::vector<std::string> args = arguments;
  CommonOptions options;
  if (!TakeCommonOptions(args, options, "code", kUsageText)) return kUsage;
  std::string structure(kDefaultKeyFormat);
  std::vector<std::string> codes;
  for (size_t i = 0; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--structure" && hasValue) {
      structure = DescriptorFor(args[++i]);
    } else {
      codes.push_back(args[i]);
    }
  }
  if (codes.empty()) {
    std::cerr << "valmor-cli code: no code given\n";
    return kUsage;
  }
  if (!SetKeyFormat(structure)) {
    std::cerr << "valmor-cli code: invalid structure '" << structure << "'\n";
    return kUsage;
  }
  // Printed codes leave out trailing zero levels when the user chose so in
  // the print menu ("prtcorti"), as every report does.
  const UserSettings settings;
  SetSuppressTrailingZeros(settings.Registry().ReadString("interface", "prtcorti", "0") == "1");
  constexpr int kKeyLength = 20;
  int status = kOk;
  for (const std::string& code : codes) {
    std::cout << code << '\t';
    if (!IsValidCode(code)) {
      std::cout << UiText(CodeNotCorrectMessage()) << '\n';
      status = kFailure;
      continue;
    }
    std::cout << CodeToDisplay(code) << '\t' << CodeToStorage(code) << '\t'
              << CodeToKey(code, kKeyLength) << '\t' << CodeToPrint(code) << '\t'
              << (IsHeadingCode(code) ? "heading" : "position") << '\n';
  }
  return status;
}

const CliCommand kCode("code", kUsageText, RunCode);

}  // namespace

}  // namespace valmor::cli
