/*
 * The options are set right after Start, before any store has the engine to open a table.
 */
#include "store/main_db.h"

namespace valmor::store {

TMainDB::TMainDB() {
  engine_.Start();
  dbase::EngineOptions& options = engine_.Options();
  options.autoOpen = false;
  options.createOverwrites = true;
  options.messageForMissingField = false;
  options.messageForFailedOpen = false;
}

TMainDB::~TMainDB() { engine_.Stop(); }

}  // namespace valmor::store
