#pragma once
// TMainDB: owner of the one table-engine handle every store opens its tables
// with. The engine is started on construction with the four options the
// stores rely on switched off (no automatic index opening, creating a table
// overwrites an existing one, no message for a missing field or a failed
// open) and stopped on destruction, which closes every table still open.
#include "platform/dbase/engine.h"

namespace valmor::store {

class TMainDB {
 public:
  TMainDB();
  ~TMainDB();
  TMainDB(const TMainDB&) = delete;
  TMainDB& operator=(const TMainDB&) = delete;

  // False when the engine could not be started; stores then fail to open.
  bool Started() const { return engine_.IsStarted(); }
  dbase::Engine& Engine() { return engine_; }

 private:
  dbase::Engine engine_;
};

}  // namespace valmor::store
