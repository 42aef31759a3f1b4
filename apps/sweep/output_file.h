#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace hybrid {

// Where the rows for `target` go while a sweep runs, and the file the finished rows replace.
// A chain of symbolic links is followed to the file it names, existing or not, so that the
// links stay and their target is replaced. A file under /dev or /proc, or one that is not a
// regular file (a terminal, a pipe), is written in place.
struct OutputPaths {
  std::string partial;   // FILE.partial beside the link's target, or the file written in place
  std::string replaced;  // the target, with its symbolic links followed
  std::error_code unfollowed;  // why the links could not be followed (a loop), or none
  bool inPlace() const { return partial == replaced; }
};

OutputPaths outputPathsOf(const std::string& target);

// A file named on the command line, replaced only by a complete new one: the rows go to its
// partial path as they are finished, a group at a time, and the partial file is renamed onto
// the target once the last is written. An interrupted sweep leaves the target as it was.
class ReplacedFile {
 public:
  // Creates the partial file afresh, so that nothing already at its name (a link, say) is
  // written through; throws std::runtime_error with "cannot open TARGET for writing: REASON"
  // when it cannot.
  explicit ReplacedFile(std::string target);
  // Removes the partial file when it was never finished and holds nothing.
  ~ReplacedFile();
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;

  const std::string& partialPath() const { return paths_.partial; }

  // Writes the rows whole, or stops at the first failure, which finish() reports.
  void write(std::string_view rows);

  // Closes the file and renames it onto the target; the message of a failure, or none. After a
  // failed write the partial file stays as it is and the target is left alone.
  std::optional<std::string> finish();

 private:
  std::string target_;
  OutputPaths paths_;
  int descriptor_ = -1;
  int writeError_ = 0;  // errno of the first failed write, taken at that write
  bool written_ = false;
  bool finished_ = false;
};

}  // namespace hybrid
