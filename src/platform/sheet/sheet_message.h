#pragma once
// Why reading or writing a workbook failed, in German and Italian (the caller
// picks the dialogue language).
#include <string>

namespace valmor::sheet {

struct SheetMessage {
  std::string german;
  std::string italian;
};

}  // namespace valmor::sheet
