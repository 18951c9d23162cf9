// The main of the Windows tests that drive windows: the program's one
// Application, with its own description, and COM for the screen reader's
// objects, then every test on this thread's message loop.
#include <gtest/gtest.h>
#include <objbase.h>
#include <windows.h>

#include "driver.h"
#include "platform/application.h"
#include "res/program_info.h"

namespace {
platform::Application* theApplication = nullptr;
}

platform::Application& driver::TheApplication() {
  return *theApplication;
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  int status = 0;
  {
    platform::Application application(argc, argv, res::ProgramInfo());
    theApplication = &application;
    status = RUN_ALL_TESTS();
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return status;
}
