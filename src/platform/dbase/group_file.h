#pragma once
// Index group files (".cgp"): which tag files make up one index. A group
// file is plain text in Windows-1252 with CR LF line ends: the first line is
// "CGP1", each further line the name of one tag, whose file is the tag name
// in lower case with ".ntx" in the group file's folder. The stores copy a
// group file to ".flt" as the mark of a freshly built index, so it is written
// after every build, byte for byte the same for the same tags.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace valmor::dbase {

std::string GroupFileBytes(const std::vector<std::string>& tagNames);
// The tag names of a group file's bytes; nothing when it is not one.
std::optional<std::vector<std::string>> ParseGroupFile(std::string_view bytes);

}  // namespace valmor::dbase
