// Losing the display while the program runs (the server ends, or cuts the
// connection): Qt's window-system plugins then call exit(), whose handlers
// would destroy the forms and the QApplication after Qt's own globals are
// gone, and crash. Instead the program says so in one line on standard error
// and ends at once with status 1, destroying nothing.
#pragma once

#include <string>

namespace platform::backend {

// Call once, when the QApplication exists; `command` names the program in
// the line.
void EndAtOnceWhenTheDisplayIsLost(const std::string& command);

}  // namespace platform::backend
