#pragma once
// The project's new-prices list ("neueprz") turned from lire into euro when
// the project is converted: every entry that holds a price gets it rounded
// to the cent; entries of the older form (a code without a price) take
// their price from the archives when read, which are then in euro, and stay
// as they are.
#include <filesystem>
#include <string>
#include <string_view>

namespace valmor::tools {

// The list's bytes with every stored price converted.
std::string NewPricesInEuro(std::string_view bytes);

// Converts the file in place (written to a temporary name and renamed);
// true when there is no such file. False when it could not be read or
// written.
bool ConvertNewPricesFile(const std::filesystem::path& file);

}  // namespace valmor::tools
