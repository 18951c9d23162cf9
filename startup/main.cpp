// The program's start: the platform gets the application's description and
// the splash window as the start-up window, and does the rest.
#include "platform/application.h"
#include "res/program_info.h"
#include "startup/frm_inicio.h"

int main(int argc, char** argv) {
  return platform::Main<startup::frmInicio>(argc, argv, res::ProgramInfo());
}
