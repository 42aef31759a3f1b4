#include "sweep/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace hybrid {
namespace {

namespace fs = std::filesystem;

// Linux's own limit on the links followed in one path; a chain longer than it is a loop.
constexpr int mostLinksFollowed = 40;

// /dev/stdout leads through /proc to whatever standard output is, which must not be replaced.
bool isSystemFile(const fs::path& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error).lexically_normal();
  if (error || absolute.begin() == absolute.end()) return false;
  const auto top = std::next(absolute.begin());
  return top != absolute.end() && (*top == "dev" || *top == "proc");
}

OutputPaths writtenInPlace(const std::string& target, std::error_code unfollowed = {}) {
  return {.partial = target, .replaced = target, .unfollowed = unfollowed};
}

// A link's target read as the kernel reads it: a relative one from the link's own directory.
fs::path linkedFile(const fs::path& link, std::error_code& error) {
  const fs::path linked = fs::read_symlink(link, error);
  return linked.is_absolute() ? linked : link.parent_path() / linked;
}

// The partial file is made anew, never opened through whatever an earlier sweep or someone
// else left at its name; a file to be written in place is opened as it is.
int openedForWriting(const OutputPaths& paths) {
  const char* name = paths.partial.c_str();
  if (paths.inPlace()) return ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (::unlink(name) != 0 && errno != ENOENT) return -1;
  return ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

}  // namespace

OutputPaths outputPathsOf(const std::string& target) {
  fs::path file = target;
  for (int followed = 0;; ++followed) {
    if (isSystemFile(file)) return writtenInPlace(target);
    std::error_code error;
    const fs::file_status status = fs::symlink_status(file, error);
    if (error && status.type() != fs::file_type::not_found) return writtenInPlace(target, error);
    if (status.type() == fs::file_type::symlink) {
      if (followed == mostLinksFollowed) {
        return writtenInPlace(target,
                              std::make_error_code(std::errc::too_many_symbolic_link_levels));
      }
      file = linkedFile(file, error);
      if (error) return writtenInPlace(target, error);
    } else if (fs::exists(status) && !fs::is_regular_file(status)) {
      return writtenInPlace(target);
    } else {
      return {.partial = file.string() + ".partial", .replaced = file.string(), .unfollowed = {}};
    }
  }
}

ReplacedFile::ReplacedFile(std::string target)
    : target_(std::move(target)), paths_(outputPathsOf(target_)) {
  const auto cannotOpen = [this](const std::string& reason) {
    return std::runtime_error("cannot open " + target_ + " for writing: " + reason);
  };
  if (paths_.unfollowed) throw cannotOpen(paths_.unfollowed.message());
  descriptor_ = openedForWriting(paths_);
  if (descriptor_ < 0) throw cannotOpen(std::strerror(errno));
}

ReplacedFile::~ReplacedFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
  if (!finished_ && !written_ && !paths_.inPlace()) ::unlink(paths_.partial.c_str());
}

void ReplacedFile::write(std::string_view rows) {
  written_ = true;
  while (!rows.empty() && writeError_ == 0) {
    const ssize_t count = ::write(descriptor_, rows.data(), rows.size());
    if (count >= 0) {
      rows.remove_prefix(static_cast<std::size_t>(count));
    } else if (errno != EINTR) {
      writeError_ = errno;
    }
  }
}

std::optional<std::string> ReplacedFile::finish() {
  finished_ = true;
  const int closeError = ::close(std::exchange(descriptor_, -1)) == 0 ? 0 : errno;
  if (const int error = writeError_ != 0 ? writeError_ : closeError) {
    return "cannot write " + paths_.partial + ": " + std::strerror(error);
  }
  if (paths_.inPlace() || std::rename(paths_.partial.c_str(), paths_.replaced.c_str()) == 0) {
    return std::nullopt;
  }
  const int renameError = errno;
  return "cannot replace " + target_ + " by " + paths_.partial + ": " + std::strerror(renameError);
}

}  // namespace hybrid
