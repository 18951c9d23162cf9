// Helper programs of the tests (X servers, window managers, the program under
// test): started with their output thrown away, and dying with the test
// process however it ends.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport {

// Starts `command` (looked up on PATH); `keepFd` stays open in the child.
pid_t Spawn(const std::vector<std::string>& command, int keepFd = -1);

// Asks the child to end, and kills it when it has not within two seconds.
void Stop(pid_t pid);

}  // namespace testsupport
