// The fixtures of the tests that drive forms: after each test every form
// still loaded is unloaded, and destroyed before the next test begins (the
// wait is for that, not for a while).
#pragma once

#include <gtest/gtest.h>

#include "driver.h"
#include "platform/application.h"
#include "platform/form.h"

namespace driver {

class FormsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (platform::Form* form : platform::Forms()) form->Unload();
    EXPECT_TRUE(WaitForUnloadedForms());
  }
};

// With one form of type F made and shown before the test.
template <class F>
class ShownForm : public FormsTest {
 protected:
  void SetUp() override { form.Show(); }
  F& form = platform::NewForm<F>();
};

}  // namespace driver
