// The Win32 text box and the system's input methods: when a composition
// starts, the input method's composition window goes to the caret, in the
// box's font, and its candidate window below the caret's line; both follow
// the caret while the composition lasts.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h, which it needs
#include <imm.h>

#include "message_pump.h"
#include "platform/application.h"
#include "platform/text_box.h"
#include "platform/win32/text_view.h"
#include "text_view_fixture.h"

namespace {

class BoxForm : public platform::Form {
 public:
  BoxForm() {
    setClientSize(6000, 4000);
    txt.Move(0, 0, 6000, 4000);
    txt.setMultiLine(true);
    txt.setText(u"uno dos tres\r\ncuatro cinco");
  }
  platform::TextBox txt{*this};
};

class InputMethodTest : public ShownTextView<BoxForm> {
 public:
  void SetUp() override {
    ShownTextView::SetUp();
    SetFocus(box);
    message_pump::DispatchWaiting();
  }

  POINT caret() const {
    POINT at{};
    GetCaretPos(&at);
    return at;
  }
  COMPOSITIONFORM compositionWindow() const {
    COMPOSITIONFORM composition{};
    const HIMC context = ImmGetContext(box);
    ImmGetCompositionWindow(context, &composition);
    ImmReleaseContext(box, context);
    return composition;
  }
  CANDIDATEFORM candidateWindow() const {
    CANDIDATEFORM candidates{};
    const HIMC context = ImmGetContext(box);
    ImmGetCandidateWindow(context, 0, &candidates);
    ImmReleaseContext(box, context);
    return candidates;
  }
};

TEST_F(InputMethodTest, TheCompositionAndItsCandidatesGoToTheCaret) {
  ASSERT_NE(ImmGetContext(box), nullptr) << "the system gives the box an input context";
  SendMessageW(box, WM_KEYDOWN, VK_DOWN, 1);
  SendMessageW(box, WM_KEYDOWN, VK_END, 1);  // the end of the second line
  const POINT at = caret();
  ASSERT_GT(at.x, 20);
  ASSERT_GT(at.y, 0);
  SendMessageW(box, WM_IME_STARTCOMPOSITION, 0, 0);
  const COMPOSITIONFORM composition = compositionWindow();
  EXPECT_EQ(composition.dwStyle, static_cast<DWORD>(CFS_POINT));
  EXPECT_EQ(composition.ptCurrentPos.x, at.x);
  EXPECT_EQ(composition.ptCurrentPos.y, at.y);
  const CANDIDATEFORM candidates = candidateWindow();
  EXPECT_EQ(candidates.dwStyle, static_cast<DWORD>(CFS_CANDIDATEPOS));
  EXPECT_EQ(candidates.ptCurrentPos.x, at.x);
  EXPECT_EQ(candidates.ptCurrentPos.y, at.y + view->lineHeight());

  // The caret moves while composing: both follow it.
  SendMessageW(box, WM_KEYDOWN, VK_HOME, 1);
  const POINT moved = caret();
  ASSERT_NE(moved.x, at.x);
  EXPECT_EQ(compositionWindow().ptCurrentPos.x, moved.x);
  EXPECT_EQ(candidateWindow().ptCurrentPos.x, moved.x);
  SendMessageW(box, WM_IME_ENDCOMPOSITION, 0, 0);
}

}  // namespace
