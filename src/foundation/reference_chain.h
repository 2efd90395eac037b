#pragma once
// The chain of positions and measurement-book entries whose quantities are
// being evaluated right now, innermost last. The formula evaluator enters a
// link before it asks a resolver for a referenced quantity and leaves it
// afterwards, so a reference that leads back into the chain is recognised
// before it recurses. Fixed size; single-threaded like the evaluator.
#include <string_view>

namespace valmor {

struct ReferenceLink {
  bool bookEntry = false;
  int entryNumber = 0;           // bookEntry
  std::string_view storageCode;  // !bookEntry
};

class ReferenceChain {
 public:
  // Enters the link for the lifetime of this object. entered() is false when
  // the link is already in the chain, the chain is full, or the code is too
  // long to be a code at all.
  explicit ReferenceChain(const ReferenceLink& link);
  ~ReferenceChain();
  ReferenceChain(const ReferenceChain&) = delete;
  ReferenceChain& operator=(const ReferenceChain&) = delete;

  bool entered() const { return entered_; }
  // Whether the link is being evaluated somewhere up the chain.
  static bool Contains(const ReferenceLink& link);
  // Whether the chain is the link alone or ends with it.
  static bool EndsWith(const ReferenceLink& link);

 private:
  bool entered_ = false;
};

}  // namespace valmor
