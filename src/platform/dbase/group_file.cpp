#include "platform/dbase/group_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace valmor::dbase {

std::string GroupFileBytes(const std::vector<std::string>& tagNames) {
  std::string out = "CGP1\r\n";
  for (const auto& name : tagNames) out += name + "\r\n";
  return out;
}

std::optional<std::vector<std::string>> ParseGroupFile(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string line(bytes.substr(start, end - start));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  if (lines.empty() || lines[0] != "CGP1") return std::nullopt;
  std::vector<std::string> names;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& name = lines[i];
    if (name.empty()) continue;
    if (name.size() > 10 || name.find_first_of("/\\.") != std::string::npos) return std::nullopt;
    names.push_back(name);
  }
  return names;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, size_t limit) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > limit) {
    ::close(fd);
    return std::nullopt;
  }
  std::string out(static_cast<size_t>(st.st_size), '\0');
  size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  out.resize(done);
  return out;
}

bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  std::filesystem::path temp = path;
  temp += ".tmp~";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot write " + temp.string() + ": " + std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  const bool written = done == bytes.size();
  const bool closed = ::close(fd) == 0;
  const bool ok = written && closed;
  if (!ok) {
    ::unlink(temp.c_str());
    error = "cannot write " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path.string() + ": " + std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace valmor::dbase
