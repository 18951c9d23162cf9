// Twips to pixels by the monitor's DPI: run at 96 and at 144 DPI (the Wine
// prefix's LogPixels, named in ZURUVAR_TEST_DPI). Child windows, the client
// area, the frame and fonts follow it; a DPI change places them all again.
// Each test runs twice: with Windows 10's DPI calls, and with their older
// forms alone, as on Windows 7 and 8.x (platform/win32/dpi_calls.h).
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdlib>

#include "platform/application.h"
#include "platform/text_box.h"
#include "platform/win32/dpi_calls.h"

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

class Win32Dpi : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override { platform::backend::UseOlderDpiCallsOnly(GetParam()); }
  void TearDown() override { platform::backend::UseOlderDpiCallsOnly(false); }
};

TEST_P(Win32Dpi, ControlsClientAreaFrameAndFontsFollowTheMonitorsDpi) {
  const int dpi = ExpectedDpi();
  DpiForm form;
  form.Show();
  const HWND window = reinterpret_cast<HWND>(form.hWnd());
  ASSERT_EQ(static_cast<int>(GetDpiForWindow(window)), dpi);
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, std::lround(6000.0 * dpi / 1440));
  EXPECT_EQ(client.bottom, std::lround(3000.0 * dpi / 1440));
  // The outer size counts the frame the system draws.
  RECT outer;
  GetWindowRect(window, &outer);
  EXPECT_EQ(std::lround(form.Width() * dpi / 1440), outer.right - outer.left);
  EXPECT_EQ(std::lround(form.Height() * dpi / 1440), outer.bottom - outer.top);
  EXPECT_GT(outer.bottom - outer.top, client.bottom) << "no title bar counted";
  ExpectLaidOutAt(form, dpi);
  form.Unload();
}

TEST_P(Win32Dpi, ADpiChangePlacesEveryControlAgain) {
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

INSTANTIATE_TEST_SUITE_P(Calls, Win32Dpi, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "OlderOnes" : "Windows10s";
                         });

}  // namespace
