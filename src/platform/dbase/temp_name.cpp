/*
 * Makes, recognises and clears per-writer temporary names beside a file. CreateTempBeside builds
 * each name from TempHostName, the process id and RandomDigits, and ParseTempName splits such a
 * name back into host and pid so that RemoveStaleTemps can tell whether its writer still runs. The
 * host part has every character other than a letter or digit turned into '-'. That keeps dots out
 * of it, so the parser can split on the last two dots.
 */
#include "platform/dbase/temp_name.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

namespace valmor::dbase {

namespace {
constexpr std::string_view kSuffix = ".tmp~";
constexpr size_t kRandomDigits = 8;
constexpr int64_t kStaleSeconds = 24 * 60 * 60;

// Eight hex digits, lowest nibble first, taken from four bytes of getrandom. When those bytes are
// not all available without blocking, a value from the steady clock mixed with the process id is
// used instead, so a name can still be made.
std::string RandomDigits() {
  uint32_t value = 0;
  if (::getrandom(&value, sizeof value, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof value)) {
    value = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
            static_cast<uint32_t>(::getpid() * 2654435761u);
  }
  static const char kHex[] = "0123456789abcdef";
  std::string out(kRandomDigits, '0');
  for (size_t i = 0; i < kRandomDigits; ++i) out[i] = kHex[(value >> (4 * i)) & 0xF];
  return out;
}

// Signal 0 only checks that the process exists: success or EPERM (it exists but belongs to another
// user) both mean it runs. Ids outside 1..INT32_MAX count as not running.
bool ProcessRuns(int64_t pid) {
  if (pid <= 0 || pid > INT32_MAX) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}
}  // namespace

std::string TempHostName() {
  char buffer[256] = {};
  // One byte is kept back from gethostname so the buffer stays terminated; a failure or an empty
  // name gives "host".
  if (::gethostname(buffer, sizeof buffer - 1) != 0 || buffer[0] == '\0') return "host";
  std::string out;
  // At most 64 characters are kept; for example "box.lan" becomes "box-lan".
  for (const char* p = buffer; *p != '\0' && out.size() < 64; ++p) {
    const char c = *p;
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    out.push_back(plain ? c : '-');
  }
  return out;
}

std::optional<TempNameParts> ParseTempName(std::string_view target, std::string_view name) {
  // Example: target "a.ntx" and name "a.ntx.box.1234.0f3a9c21.tmp~" leave middle
  // "box.1234.0f3a9c21". Its last part must be exactly 8 characters (which characters they are is
  // not checked). The rest then splits at its last dot into host "box" and pid 1234.
  if (name.size() <= target.size() + 1 + kSuffix.size() ||
      name.substr(0, target.size()) != target || name[target.size()] != '.' ||
      name.substr(name.size() - kSuffix.size()) != kSuffix)
    return std::nullopt;
  std::string_view middle =
      name.substr(target.size() + 1, name.size() - target.size() - 1 - kSuffix.size());
  // host.pid.random, the host without dots.
  const size_t last = middle.rfind('.');
  if (last == std::string_view::npos || middle.size() - last - 1 != kRandomDigits)
    return std::nullopt;
  middle = middle.substr(0, last);
  const size_t dot = middle.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == middle.size()) return std::nullopt;
  TempNameParts parts;
  parts.host = std::string(middle.substr(0, dot));
  if (parts.host.find('.') != std::string::npos) return std::nullopt;
  const std::string_view digits = middle.substr(dot + 1);
  // Ten digits at most, so the pid cannot overflow int64_t.
  if (digits.size() > 10) return std::nullopt;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    parts.pid = parts.pid * 10 + (c - '0');
  }
  return parts;
}

int CreateTempBeside(const std::filesystem::path& path, std::filesystem::path& temp,
                     std::string& error) {
  const std::string stem =
      path.string() + "." + TempHostName() + "." + std::to_string(::getpid()) + ".";
  // Only a name clash (EEXIST) is retried with new random digits, up to 16 times. Any other error
  // stops at once, and the message names the last name tried.
  for (int attempt = 0; attempt < 16; ++attempt) {
    temp = stem + RandomDigits() + std::string(kSuffix);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  error = "cannot write " + temp.string() + ": " + std::strerror(errno);
  return -1;
}

void RemoveStaleTemps(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  const std::string target = path.filename().string();
  const std::string host = TempHostName();
  // The single fixed name earlier versions used.
  const std::string fixed = target + std::string(kSuffix);
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  std::error_code ec;
  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  // An error reading the folder ends the scan quietly; each entry is judged on its own.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= target.size() || name.compare(0, target.size(), target) != 0) continue;
    const auto parts = ParseTempName(target, name);
    // Only names that ParseTempName accepts, and the single fixed name, are candidates.
    if (!parts && name != fixed) continue;
    // A parsed name from this host whose process is gone is stale at once. Names from other hosts
    // and the fixed name are judged only by age, and lstat with S_ISREG means symlinks and other
    // non-regular entries are never removed by age alone.
    bool stale = parts && parts->host == host && !ProcessRuns(parts->pid);
    struct stat st{};
    if (!stale && ::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode))
      stale = now - static_cast<int64_t>(st.st_mtime) > kStaleSeconds;
    if (stale) ::unlink(it->path().c_str());
  }
}

}  // namespace valmor::dbase
