/*
 * Appends text to a file through C stdio and turns failures into exceptions. No write may follow
 * close(); the destructor closes a file still open, without reporting.
 */
#include "experiment/stdio_result_file.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace g01 {

StdioResultFile::StdioResultFile(std::string path) : path_(std::move(path)) {
  file_ = std::fopen(path_.c_str(), "a");
  if (file_ == nullptr) fail("open", errno);
}

StdioResultFile::~StdioResultFile() {
  if (file_ != nullptr) std::fclose(file_);
}

void StdioResultFile::write(std::string_view text) {
  // Cleared so that a stale errno is not reported; at 0, fail() gives no reason.
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) fail("write", errno);
}

void StdioResultFile::flush() {
  errno = 0;
  if (std::fflush(file_) != 0) fail("write", errno);
}

void StdioResultFile::close() {
  // Emptied first, so the destructor does not close it again when fail() throws.
  std::FILE* file = std::exchange(file_, nullptr);
  errno = 0;
  if (std::fclose(file) != 0) fail("close", errno);
}

void StdioResultFile::fail(std::string_view action, int error) const {
  std::string message = "cannot " + std::string(action) + " " + path_;
  if (action == "open") message += " for appending";
  if (error != 0) message += std::string(": ") + std::strerror(error);
  throw ResultFileError(message);
}

}  // namespace g01
