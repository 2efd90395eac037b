/*
 * Keeps a single static chain of the positions and book entries being evaluated, shared by every
 * caller in the process. Creating a ReferenceChain pushes a link and destroying it pops that link
 * again, so nested evaluations form a stack. Contains and EndsWith look into that stack.
 */
#include "foundation/reference_chain.h"

#include <array>
#include <cstring>

#include "foundation/formula_evaluator.h"

namespace valmor {

namespace {

constexpr size_t kMaxCodeChars = 40;

struct StoredLink {
  bool bookEntry;
  int entryNumber;
  size_t codeLength;
  char code[kMaxCodeChars];

  bool Is(const ReferenceLink& link) const {
    if (bookEntry != link.bookEntry) return false;
    // Book entries compare by number only; positions compare by their code text.
    if (bookEntry) return entryNumber == link.entryNumber;
    return std::string_view(code, codeLength) == link.storageCode;
  }
};

struct Chain {
  std::array<StoredLink, kMaxReferenceDepth> links;
  int depth = 0;
};

Chain& TheChain() {
  static Chain chain;
  return chain;
}

}  // namespace

ReferenceChain::ReferenceChain(const ReferenceLink& link) {
  Chain& chain = TheChain();
  // When the chain already holds 32 links or already holds this link, nothing is pushed, and
  // entered_ stays false.
  if (chain.depth >= kMaxReferenceDepth || Contains(link)) return;
  // Codes longer than 40 characters do not fit a stored link, so they are never pushed either.
  if (!link.bookEntry && link.storageCode.size() > kMaxCodeChars) return;
  StoredLink& stored = chain.links[chain.depth];
  stored.bookEntry = link.bookEntry;
  stored.entryNumber = link.entryNumber;
  stored.codeLength = link.bookEntry ? 0 : link.storageCode.size();
  if (stored.codeLength > 0) std::memcpy(stored.code, link.storageCode.data(), stored.codeLength);
  ++chain.depth;
  entered_ = true;
}

ReferenceChain::~ReferenceChain() {
  // Only an object that pushed a link pops one, which keeps the depth matched to the links that
  // were entered.
  if (entered_) --TheChain().depth;
}

bool ReferenceChain::Contains(const ReferenceLink& link) {
  const Chain& chain = TheChain();
  for (int i = 0; i < chain.depth; ++i) {
    if (chain.links[i].Is(link)) return true;
  }
  return false;
}

bool ReferenceChain::EndsWith(const ReferenceLink& link) {
  const Chain& chain = TheChain();
  return chain.depth > 0 && chain.links[chain.depth - 1].Is(link);
}

}  // namespace valmor
