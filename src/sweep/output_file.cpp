/*
 * Writes a file under a partial name and renames it over the target at the end, so that a reader
 * of the target does not meet half-written rows. Targets that must not be replaced, such as
 * devices and pipes, are written in place instead. The order is construct, write any number of
 * times, then finish.
 */
#include "sweep/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace hybrid {
namespace {

namespace fs = std::filesystem;

std::string reason() {
  return std::strerror(errno);
}

// /dev/stdout leads through /proc to whatever standard output is, which must not be replaced.
bool isSystemFile(const fs::path& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error).lexically_normal();
  if (error || absolute.begin() == absolute.end()) return false;
  // The first element is the root, so the one after it is the top directory: "dev" for
  // /dev/stdout.
  const auto top = std::next(absolute.begin());
  return top != absolute.end() && (*top == "dev" || *top == "proc");
}

}  // namespace

OutputPaths outputPathsOf(const std::string& target) {
  std::error_code error;
  fs::path file = target;
  const fs::file_status status = fs::status(file, error);
  if (isSystemFile(file) || (fs::exists(status) && !fs::is_regular_file(status))) {
    return {.partial = target, .replaced = target};
  }
  // Renaming over a link would replace the link itself, so the file it leads to is the one
  // replaced.
  if (fs::is_symlink(file, error)) {
    const fs::path resolved = fs::weakly_canonical(file, error);
    if (!error) file = resolved;
  }
  return {.partial = file.string() + ".partial", .replaced = file.string()};
}

ReplacedFile::ReplacedFile(std::string target)
    : target_(std::move(target)), paths_(outputPathsOf(target_)), stream_(paths_.partial) {
  if (!stream_) throw std::runtime_error("cannot open " + target_ + " for writing: " + reason());
}

ReplacedFile::~ReplacedFile() {
  // Once rows have been written the partial file is kept, even without finish, so that they are
  // not lost.
  if (!finished_ && !written_ && !paths_.inPlace()) std::remove(paths_.partial.c_str());
}

void ReplacedFile::write(std::string_view rows) {
  written_ = true;
  stream_.write(rows.data(), static_cast<std::streamsize>(rows.size()));
  stream_.flush();
}

std::optional<std::string> ReplacedFile::finish() {
  finished_ = true;
  stream_.close();
  // Closing flushes what is left, so a late write error shows here, before the rename could
  // replace the old file.
  if (!stream_) return "cannot write " + paths_.partial + ": " + reason();
  if (paths_.inPlace() || std::rename(paths_.partial.c_str(), paths_.replaced.c_str()) == 0) {
    return std::nullopt;
  }
  return "cannot replace " + target_ + " by " + paths_.partial + ": " + reason();
}

}  // namespace hybrid
