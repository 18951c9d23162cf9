// Twips to pixels by the monitor's DPI: run at 96 and at 144 DPI (the Wine
// prefix's LogPixels, named in ZURUVAR_TEST_DPI). Child windows, the client
// area and fonts follow it; a DPI change places them all again.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdlib>

#include "platform/application.h"
#include "platform/text_box.h"

namespace {

int ExpectedDpi() {
  wchar_t value[16] = {};
  if (!GetEnvironmentVariableW(L"ZURUVAR_TEST_DPI", value, 16)) return 96;
  return std::wcstol(value, nullptr, 10);
}

class DpiForm : public platform::Form {
 public:
  DpiForm() {
    setClientSize(6000, 3000);
    txt.Move(1440, 720, 2880, 1440);
    txt.setFont({u"Calibri", 12, false});
  }
  platform::TextBox txt{*this};
};

// The text box's rectangle in its form's client area.
RECT BoxRect(const DpiForm& form) {
  const HWND box = GetWindow(reinterpret_cast<HWND>(form.hWnd()), GW_CHILD);
  RECT area;
  GetWindowRect(box, &area);
  MapWindowPoints(nullptr, reinterpret_cast<HWND>(form.hWnd()), reinterpret_cast<POINT*>(&area), 2);
  return area;
}

LONG BoxFontHeight(const DpiForm& form) {
  const HWND box = GetWindow(reinterpret_cast<HWND>(form.hWnd()), GW_CHILD);
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font.lfHeight;
}

void ExpectLaidOutAt(const DpiForm& form, int dpi) {
  const RECT box = BoxRect(form);
  EXPECT_EQ(box.left, dpi) << "an inch in";
  EXPECT_EQ(box.top, dpi / 2);
  EXPECT_EQ(box.right - box.left, 2 * dpi);
  EXPECT_EQ(box.bottom - box.top, dpi);
  EXPECT_EQ(BoxFontHeight(form), -std::lround(12.0 * dpi / 72)) << "12 points";
  // What was set reads back as set, whatever the pixels.
  EXPECT_EQ(form.txt.Left(), 1440);
  EXPECT_EQ(form.txt.Width(), 2880);
}

TEST(Win32Dpi, ControlsClientAreaAndFontsFollowTheMonitorsDpi) {
  const int dpi = ExpectedDpi();
  DpiForm form;
  form.Show();
  ASSERT_EQ(static_cast<int>(GetDpiForWindow(reinterpret_cast<HWND>(form.hWnd()))), dpi);
  RECT client;
  GetClientRect(reinterpret_cast<HWND>(form.hWnd()), &client);
  EXPECT_EQ(client.right, std::lround(6000.0 * dpi / 1440));
  EXPECT_EQ(client.bottom, std::lround(3000.0 * dpi / 1440));
  ExpectLaidOutAt(form, dpi);
  form.Unload();
}

TEST(Win32Dpi, ADpiChangePlacesEveryControlAgain) {
  DpiForm form;
  form.Show();
  const int dpi = ExpectedDpi();
  const int other = dpi == 144 ? 96 : 144;
  const HWND window = reinterpret_cast<HWND>(form.hWnd());
  // The system suggests the window scaled to the new DPI, and here moved too,
  // as on a monitor elsewhere.
  RECT before;
  GetWindowRect(window, &before);
  const RECT suggested{before.left + 40, before.top + 30,
                       before.left + 40 + (before.right - before.left) * other / dpi,
                       before.top + 30 + (before.bottom - before.top) * other / dpi};
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(other, other),
               reinterpret_cast<LPARAM>(&suggested));
  RECT after;
  GetWindowRect(window, &after);
  EXPECT_EQ(after.left, suggested.left);
  EXPECT_EQ(after.top, suggested.top);
  EXPECT_EQ(after.right, suggested.right);
  EXPECT_EQ(after.bottom, suggested.bottom);
  ExpectLaidOutAt(form, other);
  form.Unload();
}

}  // namespace
