// valmor-cli table: looks at tables and their indexes (dump, check, index).
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "command.h"
#include "common_options.h"
#include "platform/codepage/code_pages.h"
#include "platform/dbase/engine.h"
#include "platform/dbase/table.h"

namespace valmor::cli {
namespace {

namespace db = valmor::dbase;

constexpr const char* kUsageText =
    "table dump FILE.dbf [--index FILE.ntx] | table check FILE.dbf FILE.ntx... |\n"
    "    table index FILE.dbf FILE.ntx EXPRESSION   (look at, check or build tables and indexes)";

// Bytes of a field as one UTF-8 cell: Windows-1252 decoded, with tabs, line
// breaks and backslashes escaped so that a record stays on one line.
std::string Cell(std::string_view bytes) {
  // The escaping runs on the raw bytes before decoding, which works because these four characters
  // have the same single-byte values in Windows-1252 and ASCII. The backslash is doubled, so an
  // escaped tab reads "\t" while a literal backslash-t reads "\\t".
  std::string escaped;
  escaped.reserve(bytes.size());
  for (char c : bytes) {
    switch (c) {
      case '\\':
        escaped += "\\\\";
        break;
      case '\t':
        escaped += "\\t";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\r':
        escaped += "\\r";
        break;
      default:
        escaped += c;
    }
  }
  return codepage::AnsiToUtf8(escaped);
}

// Engine and table messages are decoded from Windows-1252 before printing, like the cells.
int Fail(const std::string& text) {
  std::cerr << "valmor-cli table: " << codepage::AnsiToUtf8(text) << "\n";
  return kFailure;
}

int Usage(const std::string& text) { return ReportUsage("table", text, kUsageText); }

// `dump` and `check` only look: their tables open for reading only, so
// nothing of the project can be written through them.
std::unique_ptr<db::Table> OpenTable(db::Engine& engine, const std::string& path,
                                     bool readOnly) {
  // The options are set on the engine just before Table::Open, so they apply to that open; only
  // Index passes false for readOnly.
  engine.Options().autoOpen = false;
  engine.Options().readOnly = readOnly;
  engine.Options().messageForFailedOpen = false;
  engine.Options().messageForMissingField = false;
  return db::Table::Open(engine, path);
}

int Dump(const std::vector<std::string>& args) {
  std::string table, index;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--index" && i + 1 < args.size()) {
      index = args[++i];
    } else if (table.empty() && args[i].rfind("--", 0) != 0) {
      table = args[i];
    } else {
      return Usage(UnexpectedArgument(args[i]));
    }
  }
  if (table.empty()) return Usage("dump needs a table");
  db::Engine engine;
  auto t = OpenTable(engine, table, true);
  if (!t) return Fail(engine.LastError());
  if (!index.empty()) {
    // Selecting the tag makes Top and Skip walk the records in that index's order instead of
    // record order.
    db::Tag* tag = t->OpenTag(index);
    if (tag == nullptr) return Fail(t->Error());
    t->TagSelect(tag);
  }
  const auto& fields = t->Fields();
  // Header line, for example "#<TAB>DEL<TAB>NAME C 20<TAB>PRICE N 10.2": field name, type letter,
  // length and, when present, decimals.
  std::string line = "#\tDEL";
  for (const auto& f : fields) {
    line += '\t' + f.name + ' ' + f.type + ' ' + std::to_string(f.length);
    if (f.decimals > 0) line += '.' + std::to_string(f.decimals);
  }
  std::cout << line << '\n';
  // The walk ends as soon as Top or Skip returns anything but kSuccess; whether that was an error
  // is checked after the loop.
  for (int rc = t->Top(); rc == db::kSuccess; rc = t->Skip(1)) {
    line = std::to_string(t->RecNo());
    // Deleted records are listed too, marked "*" in the DEL column.
    line += t->Deleted() ? "\t*" : "\t";
    for (const auto& f : fields) {
      line += '\t';
      if (f.type == 'M') {
        const std::string_view memo = t->MemoView(&f);
        // A memo that cannot be read stops the dump in the middle, after the lines already
        // printed.
        if (t->MemoFailed()) return Fail(t->Error());
        line += Cell(memo);
      } else {
        line += Cell(t->StrView(&f));
      }
    }
    std::cout << line << '\n';
  }
  if (!t->Error().empty()) return Fail(t->Error());
  // What is there was shown; a table whose header disagrees still fails.
  if (!t->Damage().empty()) return Fail(t->Damage());
  return kOk;
}

int Check(const std::vector<std::string>& args) {
  // The first argument is the table and each later one an index file; the check stops at the first
  // index that differs.
  if (args.size() < 2) return Usage("check needs a table and at least one index");
  db::Engine engine;
  auto t = OpenTable(engine, args[0], true);
  if (!t) return Fail(engine.LastError());
  if (!t->Damage().empty()) return Fail(t->Damage());
  for (size_t i = 1; i < args.size(); ++i) {
    // CheckTagFile returns the difference as text, or no value when the index matches the table.
    if (auto diff = db::CheckTagFile(*t, args[i])) return Fail(*diff);
    std::cout << args[i] << ": ok\n";
  }
  return kOk;
}

int Index(const std::vector<std::string>& args) {
  // Exactly three arguments are needed: table, index file and key expression.
  if (args.size() != 3) return Usage("index needs a table, an index file and a key expression");
  db::Engine engine;
  auto t = OpenTable(engine, args[0], false);
  if (!t) return Fail(engine.LastError());
  if (!t->Damage().empty()) return Fail(t->Damage());
  std::filesystem::path index = args[1];
  // The tag name is the index file's stem in upper case and the group path drops the extension;
  // for example "data/Prices.ntx" gives tag "PRICES" in group "data/Prices". The filter leaves
  // deleted records out of the index.
  std::string stem = index.stem().string();
  for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::filesystem::path group = index.parent_path() / index.stem();
  if (!t->CreateIndex(group, {{stem, args[2], ".NOT. DELETED()"}})) return Fail(t->Error());
  // Closing can fail after the index was built, and that failure is reported.
  if (!t->Close()) return Fail(t->Error());
  return kOk;
}

int Run(const std::vector<std::string>& arguments) {
  std::vector<std::string> args = arguments;
  CommonOptions options;
  if (!TakeCommonOptions(args, options, "table", kUsageText)) return kUsage;
  if (args.empty()) return Usage("missing sub-command");
  // The sub-command name is dropped, so each handler sees only its own arguments.
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "dump") return Dump(rest);
  if (args[0] == "check") return Check(rest);
  if (args[0] == "index") return Index(rest);
  return Usage("unknown sub-command '" + args[0] + "'");
}

const CliCommand kTableCommand("table", kUsageText, Run);

}  // namespace
}  // namespace valmor::cli
