// The program's description as the window platform takes it: title, version
// and icon, all from the version data and the compiled-in icon.
#pragma once

#include "platform/application.h"

namespace res {

platform::AppInfo ProgramInfo();

}  // namespace res
