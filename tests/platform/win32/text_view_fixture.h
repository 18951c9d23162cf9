// The fixture of the tests that look at a text box's own window: a form F,
// shown, with the view behind its text box (the first of the form's) and
// that view's window.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include "form_fixture.h"
#include "platform/win32/text_view.h"

template <class F>
class ShownTextView : public driver::ShownForm<F> {
 public:
  void SetUp() override {
    driver::ShownForm<F>::SetUp();
    const HWND window = reinterpret_cast<HWND>(this->form.hWnd());
    view = platform::backend::TextView::FromWindow(
        FindWindowExW(window, nullptr, platform::backend::kTextViewClass, nullptr));
    ASSERT_NE(view, nullptr);
    box = view->hwnd();
  }

  platform::backend::TextView* view = nullptr;
  HWND box = nullptr;
};
