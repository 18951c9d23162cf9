// The one way the tests start helper programs (X servers, window managers,
// the program under test): a child process that dies with the test process
// however that ends, and that the object stops (SIGTERM, then SIGKILL) and
// waits for when it goes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace driver {

struct ChildOptions {
  // Entries "NAME=value" added to the test's environment, or "NAME" alone to
  // leave NAME out of it; they win over the test's own entries of the name.
  std::vector<std::string> environment;
  bool quiet = true;  // output thrown away; otherwise it goes to the test's
  int keepFd = -1;    // a descriptor left open in the child
  // Where the child's standard error goes instead, when given.
  std::optional<std::filesystem::path> errorFile;
};

class ChildProcess {
 public:
  // `command` is looked up on PATH unless it names a path.
  explicit ChildProcess(const std::vector<std::string>& command, const ChildOptions& options = {});
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  pid_t pid() const { return pid_; }
  bool Running();
  // The exit status, or nothing if it has not ended within `timeout`; a
  // process ended by a signal reads as 128 + the signal's number.
  std::optional<int> WaitExit(std::chrono::milliseconds timeout);
  // Asks it to end and kills it when it has not within a few seconds; waits
  // for it either way.
  void Stop();

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

}  // namespace driver
