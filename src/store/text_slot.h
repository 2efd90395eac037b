#pragma once
// One open text-archive table of TTextDB (internal to the store).
#include <filesystem>
#include <memory>
#include <string>

#include "platform/dbase/table.h"
#include "store/text_record.h"

namespace valmor::store {

struct TextSlot {
  TextKind kind = TextKind::kNone;
  bool italian = false;
  std::filesystem::path path;  // without extension
  bool open = false;
  bool newLayout = true;
  bool euro = true;
  std::string structure;
  int codeWidth = 20;
  std::string readerKey;  // "" when not counted
  std::unique_ptr<dbase::Table> table;
  dbase::Tag* tag = nullptr;
  dbase::FieldHandle codice = nullptr;
  dbase::FieldHandle conc = nullptr;
  dbase::FieldHandle prezzo = nullptr;
  dbase::FieldHandle iseuro = nullptr;
  dbase::FieldHandle ctesto = nullptr;
  dbase::FieldHandle testo = nullptr;
  dbase::FieldHandle misura = nullptr;
  dbase::FieldHandle overwrt = nullptr;
};

// Whether the table stands on the new layout's header record.
bool OnHeaderRecord(const TextSlot& slot);
// The old layout's stored text of the current record: TESTO, or CTESTO
// trimmed when TESTO is empty.
std::string StoredTextOf(dbase::Table& table, const TextSlot& slot);

// The index tag of an archive table: "TEXT" for project texts, else the
// table's file name in upper case; key CODICE, deleted records left out.
dbase::TagSpec TextTagSpec(TextKind kind, const std::filesystem::path& tablePath);

// The fields of both layouts.
std::vector<dbase::FieldDef> TextTableFields(bool newLayout);

}  // namespace valmor::store
