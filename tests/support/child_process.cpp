/*
 * Starts a helper program with fork and exec, follows it without blocking and makes sure it ends.
 * The constructor prepares the arguments and environment, then the child sets up its descriptors
 * and replaces itself. Running is the one place that reaps the child and records its status;
 * WaitExit polls it, and Stop and the destructor build on both.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <thread>

extern char** environ;

namespace driver {

namespace {

using namespace std::chrono_literals;

// The pointers refer into the given strings, which must stay alive and unchanged until exec; the
// closing null is what exec takes as the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

std::string NameOf(std::string_view entry) {
  return std::string(entry.substr(0, entry.find('=')));
}

// The child's environment: the given entries, then the test's own except
// those of a given name.
std::vector<std::string> Environment(const std::vector<std::string>& given) {
  std::vector<std::string> environment;
  std::vector<std::string> names;
  for (const std::string& entry : given) {
    names.push_back(NameOf(entry));
    // An entry without an equals sign only joins the names, so the loop below drops the inherited
    // variable and nothing replaces it.
    if (entry.find('=') != std::string::npos) environment.push_back(entry);
  }
  for (char** entry = environ; *entry != nullptr; ++entry)
    if (std::find(names.begin(), names.end(), NameOf(*entry)) == names.end())
      environment.emplace_back(*entry);
  return environment;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& command, const ChildOptions& options) {
  if (command.empty()) throw std::invalid_argument("no command to start");
  // Everything the child needs is built before fork, so that the child only
  // calls what is safe there.
  std::vector<std::string> environment = Environment(options.environment);
  std::vector<std::string> words(command);
  std::vector<char*> argv = Pointers(words);
  std::vector<char*> envp = Pointers(environment);
  // Read before the fork, so the child can tell whether its parent is still the same process.
  const pid_t parent = getpid();
  const int errors = options.errorFile ? open(options.errorFile->c_str(),
                                              O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)
                                       : -1;

  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed for " + command.front());
  if (pid_ > 0) {
    if (errors >= 0) close(errors);
    return;
  }
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(127);  // the test ended before prctl
  if (options.quiet) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
  }
  // Comes after the quiet redirection so that the error file wins over /dev/null. The copy made by
  // dup2 stays open across exec, though the original is close-on-exec.
  if (errors >= 0) dup2(errors, STDERR_FILENO);
  // Clears close-on-exec, without which the descriptor would vanish at exec.
  if (options.keepFd >= 0) fcntl(options.keepFd, F_SETFD, 0);
  execvpe(argv[0], argv.data(), envp.data());
  // Reached only when exec fails. Unlike exit, _exit runs no exit handlers and flushes no buffers
  // copied from the test.
  _exit(127);
}

ChildProcess::~ChildProcess() {
  Stop();
}

bool ChildProcess::Running() {
  // Once reaped, the process number may be reused, so a recorded status ends all further waiting
  // and signalling.
  if (status_ || pid_ <= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  // A child killed by SIGKILL, signal 9, reads as 137.
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return false;
}

std::optional<int> ChildProcess::WaitExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Running is asked first, so even a zero timeout picks up a child that has already ended.
  while (Running() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(10ms);
  return status_;
}

void ChildProcess::Stop() {
  if (!Running()) return;
  kill(pid_, SIGTERM);
  if (WaitExit(3s)) return;
  kill(pid_, SIGKILL);
  // Reaps the killed child, which would otherwise remain as a zombie.
  WaitExit(3s);
}

}  // namespace driver
