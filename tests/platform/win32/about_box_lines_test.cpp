// What the shell's About box shows of the program's two texts, read from the
// box's own controls while it is open: the application text in one static
// control, the other text ("Zudeviv's Programs", CR LF, "Zuruvar: Versión
// 3.1") in another, as given, each line narrower than its control. Under
// Wine that control is one line high, so the version line, given and laid
// out below the maker's, is cut off by the control's own edge: Wine's
// template, which the program cannot change through ShellAbout's four
// arguments (docs/windows.md). Windows gives the other text room for
// several lines below its own.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/about_box.h"
#include "platform/application.h"
#include "platform/form.h"

namespace {

constexpr char kApplication[] = "Zuruvar";
const std::string& OtherText() {
  static const std::string text = platform::ToAnsi(u"Zudeviv's Programs\r\nZuruvar: Versión 3.1");
  return text;
}

bool UnderWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// One static control of the box: its text, its client size and the height
// and widths of its text in its own font.
struct Static {
  std::wstring text;
  SIZE client{};
  int lineHeight = 0;
  std::vector<int> lineWidths;
};

Static Measure(HWND control) {
  Static measured;
  measured.text = TextOf(control);
  RECT client;
  GetClientRect(control, &client);
  measured.client = {client.right, client.bottom};
  const HDC dc = GetDC(control);
  const HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  measured.lineHeight = metrics.tmHeight;
  std::size_t start = 0;
  while (start <= measured.text.size()) {
    std::size_t end = measured.text.find(L"\r\n", start);
    if (end == std::wstring::npos) end = measured.text.size();
    SIZE extent{};
    GetTextExtentPoint32W(dc, measured.text.data() + start, static_cast<int>(end - start), &extent);
    measured.lineWidths.push_back(extent.cx);
    start = end + 2;
  }
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return measured;
}

struct Seen {
  HWND owner = nullptr;
  bool found = false;
  std::vector<Static> statics;
};
Seen seen;

BOOL CALLBACK CollectStatic(HWND child, LPARAM) {
  wchar_t name[16] = {};
  GetClassNameW(child, name, 16);
  if (std::wstring(name) == L"Static" && GetWindowTextLengthW(child) > 0)
    seen.statics.push_back(Measure(child));
  return TRUE;
}

// Runs inside the box's modal loop: reads it, then closes it.
void CALLBACK ReadTheBox(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND box = nullptr;
  for (HWND each = FindWindowW(L"#32770", nullptr); each && !box;
       each = FindWindowExW(nullptr, each, L"#32770", nullptr))
    if (GetWindow(each, GW_OWNER) == seen.owner) box = each;
  if (!box) return;  // not open yet
  KillTimer(nullptr, timer);
  seen.found = true;
  EnumChildWindows(box, CollectStatic, 0);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
}

class Owner : public platform::Form {
 public:
  Owner() { setClientSize(4500, 3000); }
};

TEST(Win32AboutBox, TheOtherTextArrivesWholeAndEachLineFitsItsControl) {
  Owner owner;
  owner.Show();
  seen.owner = reinterpret_cast<HWND>(owner.hWnd());
  SetTimer(nullptr, 0, 50, ReadTheBox);
  platform::ShellAbout(owner.hWnd(), kApplication, OtherText(), owner.Icon());
  ASSERT_TRUE(seen.found) << "the About box never opened";

  const Static* other = nullptr;
  for (const Static& each : seen.statics)
    if (each.text.rfind(L"Zudeviv's Programs", 0) == 0) other = &each;
  ASSERT_NE(other, nullptr) << "no control holds the other text";
  EXPECT_EQ(other->text, L"Zudeviv's Programs\r\nZuruvar: Versi\u00f3n 3.1");
  ASSERT_EQ(other->lineWidths.size(), 2u);
  for (const int width : other->lineWidths) EXPECT_LE(width, other->client.cx);

  const int linesShown = other->client.cy / other->lineHeight;
  std::printf("the other text's control: %ld x %ld px, lines of %d px: %d shown\n",
              other->client.cx, other->client.cy, other->lineHeight, linesShown);
  if (UnderWine()) {
    EXPECT_EQ(linesShown, 1) << "Wine's box shows more of the other text now: see docs/windows.md";
  } else {
    EXPECT_GE(linesShown, 2);
  }
  owner.Unload();
}

}  // namespace
