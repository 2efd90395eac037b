#pragma once
// The stores the maintenance tools work through: the text archives, the
// positions, the measurement books and the daywork and rental lists, and the
// engine they share (for the scratch table a conversion creates anew).
#include "platform/dbase/engine.h"

namespace valmor::store {
class TTextDB;
class TMassenDB;
class TMsbuDB;
class TRegieDB;
}  // namespace valmor::store

namespace valmor::tools {

struct ToolStores {
  dbase::Engine& engine;
  store::TTextDB& texts;
  store::TMassenDB& massen;
  store::TMsbuDB& msbu;
  store::TRegieDB& regie;
};

// How a tool's command ended.
enum class ToolOutcome {
  kDone,     // the work is done
  kStopped,  // stopped before anything changed (an answer, a check)
  kFailed,   // a step failed; every file is as it was before
};

}  // namespace valmor::tools
