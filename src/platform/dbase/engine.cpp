/*
 * Keeps the engine's list of open tables and the text of its last failure. Tables register and
 * unregister themselves, and Stop closes each one and detaches it. The error text is read and
 * written under one lock, so several threads can share it.
 */
#include "platform/dbase/engine.h"

#include <algorithm>

#include "platform/dbase/table.h"

namespace valmor::dbase {

Engine::~Engine() { Stop(); }

bool Engine::Start() {
  started_ = true;
  lastError_.clear();
  return true;
}

void Engine::Stop() {
  // Closing unregisters, so work on a copy.
  const std::vector<Table*> open = open_;
  for (Table* t : open) {
    t->Close();
    t->engine_ = nullptr;
  }
  open_.clear();
  started_ = false;
}

std::string Engine::LastError() const {
  std::lock_guard<std::mutex> lock(errorLock_);
  return lastError_;
}

void Engine::SetError(std::string text) {
  std::lock_guard<std::mutex> lock(errorLock_);
  lastError_ = std::move(text);
}

void Engine::Message(std::string_view text) {
  if (sink_) sink_(text);
}

void Engine::Register(Table* table) { open_.push_back(table); }

void Engine::Unregister(Table* table) {
  // Erase-remove drops every entry equal to `table`, so a table registered twice is removed fully;
  // an unknown table changes nothing.
  open_.erase(std::remove(open_.begin(), open_.end(), table), open_.end());
}

}  // namespace valmor::dbase
