// What the Win32 containers draw and where they send the mouse: later
// controls on top, BringToFront, transparent labels, frames clipping; a
// label's press, release and click, and nothing for a double click's second
// press; an exception escaping a handler.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "message_pump.h"
#include "platform/application.h"
#include "platform/frame.h"
#include "platform/label.h"
#include "platform/shape.h"
#include "platform/text_box.h"

namespace {

using platform::rgb;

// These four differ in every pair, so a wrong layer, a missed clip and a bare background each read
// as another colour.
constexpr platform::Color kRed = rgb(255, 0, 0);
constexpr platform::Color kBlue = rgb(0, 0, 255);
constexpr platform::Color kGreen = rgb(0, 255, 0);
constexpr platform::Color kWhite = rgb(255, 255, 255);

// Lays out an opaque square of side `size`, in twips, with its border in the fill's colour, so
// that a pixel read near an edge finds the same colour as one in the middle.
void Fill(platform::Shape& shape, platform::Color color, float left, float top, float size) {
  shape.Move(left, top, size, size);
  shape.setBackStyle(platform::Back::Opaque);
  shape.setBackColor(color);
  shape.setBorderColor(color);
}

// Twips are 15 to a pixel in these tests' prefix (96 DPI).
class DrawForm : public platform::Form {
 public:
  // In pixels the client area is 200 by 200: `first` covers 0 to 100 both ways, `second` 50 to
  // 150, the frame the 50 by 50 square at 0,150, and the label the strip from 100,0 to 200,40. The
  // pixels the tests read depend on these numbers, so move both together.
  DrawForm() {
    setBorderStyle(platform::Border::None);
    setClientSize(3000, 3000);
    setBackColor(kWhite);
    Fill(first, kRed, 0, 0, 1500);
    Fill(second, kBlue, 750, 750, 1500);
    frame.Move(0, 2250, 750, 750);
    frame.setBackColor(kGreen);
    Fill(clipped, kRed, 375, 375, 1500);  // runs out of its frame
    label.Move(1500, 0, 1500, 600);
    label.setBackStyle(platform::Back::Transparent);
    label.setCaption(u"x");
  }
  // The order of these members is the stacking order, since each joins its container as it is
  // constructed: `second` lies over `first`. `frame` must also come before `clipped`, which takes
  // it as its parent.
  platform::Shape first{*this};
  platform::Shape second{*this};
  platform::Frame frame{*this};
  platform::Shape clipped{frame};
  platform::Label label{*this};
};

// Reads one pixel, given in the form's client pixels, after painting the form again. The window
// must be on the screen, and nothing may cover the point.
platform::Color PixelAt(const platform::Form& form, int x, int y) {
  const HWND window = reinterpret_cast<HWND>(form.hWnd());
  // RDW_UPDATENOW paints before the call returns and RDW_ALLCHILDREN takes the child windows
  // along. Without them the read below could find the picture from before the last change.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  // The screen's pixel: what the window and its children show together.
  POINT at{x, y};
  ClientToScreen(window, &at);
  const HDC screen = GetDC(nullptr);
  const COLORREF pixel = GetPixel(screen, at.x, at.y);
  ReleaseDC(nullptr, screen);
  // The cast converts nothing: it relies on `platform::Color` having COLORREF's layout, red in the
  // lowest byte.
  return static_cast<platform::Color>(pixel);
}

TEST(Win32Drawing, LaterControlsCoverEarlierOnesUntilBroughtToFront) {
  DrawForm form;
  form.Show();
  // The screen shows the form once the window system has mapped its window:
  // until then a read finds the root window.
  ASSERT_TRUE(message_pump::PumpUntil([&] { return PixelAt(form, 10, 190) == kGreen; }));
  struct Case {
    const char* name;
    int x, y;
    platform::Color colour;
  };
  // Pixel 75 is twip 1125, inside `first` (0 to 1500) and `second` (750 to 2250) alike. Pixel
  // 60,180 is twip 900,2700: `clipped` alone would reach it, but its frame ends at pixel 50, so
  // the white form shows.
  const Case before[] = {
      {"the first alone", 20, 20, kRed},
      {"where both are: the later one", 75, 75, kBlue},
      {"the second alone", 140, 140, kBlue},
      {"the frame", 10, 190, kGreen},
      {"the frame's child inside it", 40, 180, kRed},
      {"the frame's child cut off outside it", 60, 180, kWhite},
      {"through the transparent label", 190, 30, kWhite},
  };
  for (const Case& c : before) EXPECT_EQ(PixelAt(form, c.x, c.y), c.colour) << c.name;
  form.first.BringToFront();
  EXPECT_EQ(PixelAt(form, 75, 75), kRed) << "the first, brought to front";
  form.label.setBackStyle(platform::Back::Opaque);
  form.label.setBackColor(kBlue);
  // The same pixel was white through the transparent label, so this blue can come only from the
  // label's own background.
  EXPECT_EQ(PixelAt(form, 190, 30), kBlue) << "the opaque label";
  form.Unload();
}

class MouseForm : public platform::Form {
 public:
  // `under` fills the 200 by 200 pixel client area and `label`, declared after it and so above it,
  // takes the lower right quarter from pixel 100,100.
  MouseForm() {
    setClientSize(3000, 3000);
    under.Move(0, 0, 3000, 3000);
    label.Move(1500, 1500, 1500, 1500);
    label.onMouseDown = [this](const platform::MouseEvent& e) { record("down", e); };
    label.onMouseUp = [this](const platform::MouseEvent& e) { record("up", e); };
    label.onClick = [this] { events.push_back("click"); };
    under.onMouseDown = [this](const platform::MouseEvent&) { events.push_back("under"); };
  }
  // Writes an event as "down 1 150,300 0": its name, button, position and shift state. The casts
  // cut the position to whole twips, so that the expected strings stay exact.
  void record(const char* what, const platform::MouseEvent& e) {
    events.push_back(std::string(what) + " " + std::to_string(static_cast<int>(e.button)) + " " +
                     std::to_string(static_cast<int>(e.x)) + "," +
                     std::to_string(static_cast<int>(e.y)) + " " +
                     std::to_string(static_cast<int>(e.shift)));
  }
  platform::Label under{*this};
  platform::Label label{*this};
  std::vector<std::string> events;
};

// Sends to the form's window, with the point in its client pixels. SendMessageW returns once the
// message is handled, so the events are already recorded when a test compares them.
void Send(const MouseForm& form, UINT message, WPARAM keys, int x, int y) {
  SendMessageW(reinterpret_cast<HWND>(form.hWnd()), message, keys, MAKELPARAM(x, y));
}

TEST(Win32Label, PressReleaseAndClickGoToTheTopmostLabel) {
  struct Case {
    const char* name;
    std::vector<std::pair<UINT, WPARAM>> messages;
    int x, y;
    std::vector<std::string> events;
  };
  // Positions are the label's own, in twips: pixel 110,120 lies 10,20 from its corner at 100,100,
  // which makes 150,300. Shift and Control together read as 3. In the double click case the second
  // release must stay silent too, so the list ends at the first click.
  const Case cases[] = {
      {"left press and release",
       {{WM_LBUTTONDOWN, MK_LBUTTON}, {WM_LBUTTONUP, 0}},
       110,
       120,
       {"down 1 150,300 0", "up 1 150,300 0", "click"}},
      {"right: no click",
       {{WM_RBUTTONDOWN, MK_RBUTTON}, {WM_RBUTTONUP, 0}},
       110,
       120,
       {"down 2 150,300 0", "up 2 150,300 0"}},
      {"shift and control",
       {{WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT | MK_CONTROL},
        {WM_LBUTTONUP, MK_SHIFT | MK_CONTROL}},
       100,
       100,
       {"down 1 0,0 3", "up 1 0,0 3", "click"}},
      {"a double click's second press raises nothing",
       {{WM_LBUTTONDOWN, MK_LBUTTON},
        {WM_LBUTTONUP, 0},
        {WM_LBUTTONDBLCLK, MK_LBUTTON},
        {WM_LBUTTONUP, 0}},
       110,
       120,
       {"down 1 150,300 0", "up 1 150,300 0", "click"}},
      {"outside the top label: the one below", {{WM_LBUTTONDOWN, MK_LBUTTON}}, 10, 10, {"under"}},
  };
  for (const Case& c : cases) {
    // A new form for each case starts with no events and with no press left over from the case
    // before.
    MouseForm form;
    form.Show();
    for (const auto& [message, keys] : c.messages) Send(form, message, keys, c.x, c.y);
    EXPECT_EQ(form.events, c.events) << c.name;
    form.Unload();
  }
}

TEST(Win32Label, AReleaseOutsideRaisesMouseUpButNoClick) {
  MouseForm form;
  form.Show();
  Send(form, WM_LBUTTONDOWN, MK_LBUTTON, 110, 120);
  Send(form, WM_LBUTTONUP, 0, 10, 10);  // dragged off: the label has the capture
  // The release is still measured from the label's corner: (10 - 100) * 15 is -1350 both ways.
  EXPECT_EQ(form.events, (std::vector<std::string>{"down 1 150,300 0", "up 1 -1350,-1350 0"}));
  form.Unload();
}

// The tips of the form's tooltip window, by their texts.
std::vector<std::wstring> ToolTexts(const platform::Form& form) {
  std::vector<std::wstring> texts;
  const HWND owner = reinterpret_cast<HWND>(form.hWnd());
  HWND tips = nullptr;
  // With a null parent the search runs over top-level windows, and the last result passed back in
  // makes it go on from there. It ends at the tooltip window this form owns, or at null when there
  // is none.
  while ((tips = FindWindowExW(nullptr, tips, TOOLTIPS_CLASSW, nullptr)))
    if (GetWindow(tips, GW_OWNER) == owner) break;
  if (!tips) return texts;
  const auto count = static_cast<UINT>(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0));
  for (UINT i = 0; i < count; ++i) {
    // Zeroed anew for each tool, so that a tool without a text reads as empty and not as the one
    // before it.
    wchar_t text[256] = {};
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.lpszText = text;
    SendMessageW(tips, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&tool));
    // Drawn controls without a tip have an empty tool: it shows nothing.
    if (*text) texts.emplace_back(text);
  }
  return texts;
}

TEST(Win32Label, ToolTipsAreTheControlsOwnAndNoneIsInherited) {
  DrawForm form;
  form.Show();
  EXPECT_TRUE(ToolTexts(form).empty()) << "no control has one yet";
  form.frame.setToolTipText(u"el marco");
  form.label.setToolTipText(u"Borra el texto");
  // The comparison keeps the order of the tools in the tooltip window: the frame's comes before
  // the label's.
  EXPECT_EQ(ToolTexts(form), (std::vector<std::wstring>{L"el marco", L"Borra el texto"}))
      << "one each; the frame's child shows none of its own";
  form.label.setToolTipText(u"");
  EXPECT_EQ(ToolTexts(form), (std::vector<std::wstring>{L"el marco"}));
  form.frame.setVisible(false);
  EXPECT_TRUE(ToolTexts(form).empty()) << "a hidden control shows none";
  form.Unload();
}

TEST(Win32Handlers, AnExceptionEndsTheHandlerOnlyWithOneLine) {
  MouseForm form;
  platform::TextBox box{form};
  int after = 0;
  box.onChange = [&] {
    // Counted before the throw, so the failed first change and the good second one make 2.
    if (++after == 1) throw std::runtime_error("boom");
  };
  // The capture has to begin before the change that throws, and reading it ends it.
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(box.setText(u"uno"));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "zuruvar: an event handler failed: boom\n");
  box.setText(u"dos");
  EXPECT_EQ(after, 2) << "the next change is raised as usual";
  form.Unload();
}

}  // namespace
