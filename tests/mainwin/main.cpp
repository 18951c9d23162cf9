// The main window's tests run real windows on the platform's event loop.
#include "tests/support/gui_test.h"

int main(int argc, char** argv) {
  return testsupport::RunTests(argc, argv);
}
