#pragma once
// One open positions table of TMassenDB (internal to the store).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/label_filter.h"
#include "platform/dbase/table.h"
#include "store/backup_files.h"

namespace valmor::store {

inline constexpr std::string_view kSentinelCode = "a9999999";
inline constexpr std::string_view kOldSentinelCode = "99999999";

struct MassenSlot {
  int index = 0;
  std::filesystem::path folder;
  bool open = false;
  bool euro = false;
  bool newLayout = true;
  int codeWidth = 20;
  std::unique_ptr<dbase::Table> table;
  dbase::Tag* tag = nullptr;
  dbase::FieldHandle codice = nullptr;
  dbase::FieldHandle variante = nullptr;  // VARIANTE, or COSA in the old layout
  dbase::FieldHandle preis = nullptr;
  dbase::FieldHandle iseuro = nullptr;
  dbase::FieldHandle qnttot = nullptr;
  dbase::FieldHandle cformula = nullptr;
  dbase::FieldHandle formule = nullptr;
  dbase::FieldHandle dove = nullptr;
  LabelFilter filter;
  // The first measurement text the current read could not read (words for
  // the user, naming table and record); empty while every text was read.
  std::string unreadable;
  // The walk: wanted variants and the record it goes on from (0 = ended).
  int walkFlags = 0;
  int walkA = 0;
  int walkB = 0;
  uint32_t walkRecord = 0;
  // The listed walk: the key (KeyOf) of the code it returned last, kept so
  // that each code is turned into its key once per walk.
  std::string listedCode;
  int listedVariant = -1;
  std::string listedFormat;  // the code structure the key was made under
  std::string listedKey;
  std::string nextListedKey;  // the next step's key, built in place of the last one
};

// The index tag "MASSENN": CODICE+VARIANTE (CODICE+COSA in the old layout).
dbase::TagSpec MassenTagSpec(bool newLayout);
std::vector<dbase::FieldDef> MassenTableFields(bool newLayout);

// The table files of a project folder with the names of their backups
// ("massen.dbf" -> "bck_massen.dbf", ..., "massenn.cgp" -> "bck_massen.cgp").
std::vector<BackupFiles::Entry> MassenBackupEntries(const std::filesystem::path& folder);

// Stored measurement text <-> lines, as written: formula lines carry their
// value behind column 66 ("%-66s%8.2f").
std::string FormatStoredLine(std::string_view oemLine, double value);

}  // namespace valmor::store
