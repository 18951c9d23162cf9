/*
 * Hands the command line to testsupport::RunTests and returns its result.
 */
#include "tests/support/gui_test.h"

int main(int argc, char** argv) {
  return testsupport::RunTests(argc, argv);
}
