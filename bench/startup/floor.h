// The floor the program's start is measured against: the smallest program of
// the same toolkit that puts windows on the screen. Each window is a plain
// white widget of the given size in pixels, centred. A bare window holds
// nothing; a dressed one also shows one line of text in the splash's title
// font and carries the application icon, the two things every window of the
// program needs that a bare window does not load.
#pragma once

namespace startupbench {

struct Floor {
  int windows = 1;
  int width = 0;  // pixels
  int height = 0;
  bool dressed = false;
};

// Shows the floor's windows and runs the event loop until the process is
// stopped.
int RunFloor(int argc, char** argv, const Floor& floor);

}  // namespace startupbench
