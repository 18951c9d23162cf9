// The main of the tests that drive windows: they run on the platform's event
// loop, under Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "gui_test.h"

int main(int argc, char** argv) {
  return testsupport::RunTests(argc, argv);
}
