#pragma once
// What the user is told about a damaged table or record: the table is named,
// and the record where one is meant.
#include <cstdint>
#include <string>

#include "platform/dbase/table.h"

namespace valmor::store {

// The table's header and file disagree; empty when the table is sound.
std::string TableDamageText(const dbase::Table& table);

// The measurement text (memo) of record `record` cannot be read; `reason`
// is the engine's words.
std::string UnreadableMemoText(const dbase::Table& table, uint32_t record,
                               const std::string& reason);

// A walk in code order cannot go past record `record`: its code `code`
// (empty: none) does not come after the code before it.
std::string WalkStuckText(const dbase::Table& table, uint32_t record, const std::string& code);

}  // namespace valmor::store
