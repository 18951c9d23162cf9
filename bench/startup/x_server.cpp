/*
 * Starts Xvfb as a child process, learns over a pipe which display it chose, and exports that as
 * DISPLAY; the destructor stops the child and reaps it.
 */
#include "x_server.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace startupbench {

XServer::XServer() {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    close(pipeEnds[0]);
    const std::string fd = std::to_string(pipeEnds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-br",
           "-nolisten", "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  // With the parent's copy of the write end open, read() would never see end of file if Xvfb
  // failed to start, and the loop below would hang.
  close(pipeEnds[1]);
  // Xvfb writes its display number, then a newline, once it accepts clients.
  std::string number;
  char c = 0;
  while (read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
  close(pipeEnds[0]);
  if (number.empty()) throw std::runtime_error("Xvfb did not start");
  display_ = ":" + number;
  setenv("DISPLAY", display_.c_str(), 1);
}

XServer::~XServer() {
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace startupbench
