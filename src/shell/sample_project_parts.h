#pragma once
// Internal to the sample project: the estimate part (catalogue and
// positions) and the accounting part (book entries and a daywork list),
// each written in a source file that sees only its own stores.
#include <filesystem>

#include "shell/store_project_stores.h"

namespace valmor::shell {

bool WriteSampleCatalogue(EstimateStores& stores, const std::filesystem::path& table);
bool WriteSamplePositions(EstimateStores& stores, const std::filesystem::path& project);
bool WriteSampleAccounting(AccountingStores& stores, const std::filesystem::path& project);

}  // namespace valmor::shell
