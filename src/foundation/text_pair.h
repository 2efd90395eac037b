#pragma once
// A user-visible text in both languages of the program.
#include <string>

namespace valmor {

struct TextPair {
  std::string de;
  std::string it;
};

}  // namespace valmor
