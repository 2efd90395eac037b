// Project links (".lnk") lie in folders the program lists, whatever put them
// there: reading any bytes must not crash, a link read must name a target
// without trailing separator, and a link written back must read the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/files/local_paths.h"
#include "shell/project_link.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace valmor;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto link = shell::ParseProjectLink(bytes);
  if (!link) return 0;
  if (link->target.empty()) std::abort();
  if (files::IsSeparator(link->target.back())) std::abort();
  (void)files::LocalPath(link->target, "/home/u/");
  const auto again = shell::ParseProjectLink(shell::ProjectLinkText(*link));
  if (!again || again->target != link->target) std::abort();
  // The description is one line; a written link keeps it unless it held a
  // line break, which the reader never returns.
  if (again->description != link->description) std::abort();
  return 0;
}
