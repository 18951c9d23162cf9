// The one Application of a Win32 backend test, made before its tests and
// destroyed after them, in a single-threaded COM apartment (screen readers'
// objects are COM objects). Linked into each of this folder's tests.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h, which it needs
#include <objbase.h>

#include <memory>

#include "platform/application.h"

namespace {

class ApplicationEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    static int argc = 1;
    static char name[] = "win32_test";
    static char* argv[] = {name, nullptr};
    application_ = std::make_unique<platform::Application>(argc, argv, platform::AppInfo{});
  }
  void TearDown() override {
    application_.reset();
    CoUninitialize();
  }

 private:
  std::unique_ptr<platform::Application> application_;
};

[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

}  // namespace
