#pragma once
// The table engine's one handle. It carries the options every table follows
// and the text of the last failure; tables are opened through Table::Open or
// Table::Create with it (see table.h).
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace valmor::dbase {

class Table;

struct EngineOptions {
  // Open the tags named in "<table>.cgp" when a table is opened
  // (code4autoOpen). The stores switch it off and open their tags.
  bool autoOpen = true;
  // Creating a table overwrites existing files (code4safety == 0); when
  // false, creating over an existing table fails.
  bool createOverwrites = false;
  // Pass a message to the message sink for a missing field
  // (code4errFieldName) or a failed open (code4errOpen).
  bool messageForMissingField = true;
  bool messageForFailedOpen = true;
  // Tables are opened for reading only (O_RDONLY, memo file too): nothing
  // can be written to them, no table or index file is created, and a tag
  // whose file cannot be used is built in memory (Table::BuildTag).
  bool readOnly = false;
};

class Engine {
 public:
  Engine() = default;
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // code4initP: (re)starts the engine; true on success.
  bool Start();
  // code4initUndo: closes every table still open (saving pending changes)
  // and stops the engine.
  void Stop();
  bool IsStarted() const { return started_; }

  EngineOptions& Options() { return options_; }
  const EngineOptions& Options() const { return options_; }

  // The text of the last failure of any operation (English). Tables of one
  // engine may be read on several threads at once (each table on one), so
  // the text is kept under a lock.
  std::string LastError() const;
  void SetError(std::string text);
  // The last table a store refused because it was damaged, in words for
  // the user; kept until taken, so that whoever opened the store reports it.
  void SetDamage(std::string text) {
    std::lock_guard lock(errorLock_);
    damage_ = std::move(text);
  }
  std::string TakeDamage() {
    std::lock_guard lock(errorLock_);
    return std::exchange(damage_, {});
  }

  // Receives the messages the options ask for; without a sink they are only
  // kept as LastError().
  void SetMessageSink(std::function<void(std::string_view)> sink) { sink_ = std::move(sink); }
  void Message(std::string_view text);

 private:
  friend class Table;
  void Register(Table* table);
  void Unregister(Table* table);

  bool started_ = true;
  EngineOptions options_;
  mutable std::mutex errorLock_;
  std::string lastError_;
  std::string damage_;
  std::function<void(std::string_view)> sink_;
  std::vector<Table*> open_;
};

}  // namespace valmor::dbase
