// The main of the tests that drive windows: they run on the platform's event
// loop, under Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "qt/driver_qt.h"

int main(int argc, char** argv) {
  return driver::qt::RunTests(argc, argv);
}
