#pragma once
// The maintenance tools' view of the program's stores.
#include "tools/tool_stores.h"

namespace valmor::shell {
class StoreSet;
}

namespace valmor::tools {

ToolStores ToolStoresOf(shell::StoreSet& stores);

}  // namespace valmor::tools
