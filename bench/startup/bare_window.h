// The floor the program's start is measured against: the smallest program of
// the same toolkit that puts windows on the screen. Each window is a plain
// white widget of the splash's size, centred, with nothing in it.
#pragma once

namespace startupbench {

// Shows `count` windows and runs the event loop until the process is stopped.
int RunBareWindows(int argc, char** argv, int count);

}  // namespace startupbench
