// What a user and a screen reader do to the program from outside, for the
// end-to-end test (tests/windows/smoke.sh), run under Wine beside it:
//   smoke_tool type TITLE TEXT  waits until the window titled TITLE is the
//                               foreground window, then types TEXT into it
//                               through SendInput, a line feed as Return
//   smoke_tool names TITLE      prints, for that window and each window in
//                               it, the names its screen reader's object
//                               gives its drawn controls, in order, one line
//                               a window, separated by spaces (UTF-8)
//   smoke_tool painted TITLE    succeeds once that window and every window
//                               in it have nothing left to paint
//   smoke_tool element TITLE    prints, for each text box in that window,
//                               what a UI Automation client in another
//                               process reads of its element: control type,
//                               automation id and "focus" when it has the
//                               keyboard focus, one line a box
//   smoke_tool texts TITLE      prints the texts of the windows in every
//                               window whose title begins with TITLE (a
//                               message box's message among them), one a
//                               line (UTF-8)
// Exits with 1, saying why, when the window is not there or a step fails.
#include <windows.h>
// after windows.h, which they need
#include <oleacc.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr DWORD kForegroundWaitMilliseconds = 30'000;

int Fail(const char* why) {
  std::fprintf(stderr, "smoke_tool: %s\n", why);
  return 1;
}

std::wstring TitleOf(HWND window) {
  std::wstring title(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  title.resize(static_cast<std::size_t>(
      GetWindowTextW(window, title.data(), static_cast<int>(title.size()))));
  return title;
}

INPUT KeyEvent(WORD key, WORD unit, DWORD flags) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = unit;
  input.ki.dwFlags = flags;
  return input;
}

int Type(const std::wstring& title, const std::wstring& text) {
  for (const DWORD start = GetTickCount(); TitleOf(GetForegroundWindow()) != title;) {
    if (GetTickCount() - start > kForegroundWaitMilliseconds)
      return Fail("the window never came to the foreground");
    Sleep(20);
  }
  std::vector<INPUT> events;
  for (const wchar_t unit : text) {
    if (unit == L'\n') {
      events.push_back(KeyEvent(VK_RETURN, 0, 0));
      events.push_back(KeyEvent(VK_RETURN, 0, KEYEVENTF_KEYUP));
    } else {
      events.push_back(KeyEvent(0, unit, KEYEVENTF_UNICODE));
      events.push_back(KeyEvent(0, unit, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
    }
  }
  const UINT sent = SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
  return sent == events.size() ? 0 : Fail("SendInput refused the keys");
}

std::vector<HWND> WindowAndDescendants(HWND window) {
  std::vector<HWND> windows{window};
  EnumChildWindows(
      window,
      [](HWND child, LPARAM found) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

std::string Utf8(const wchar_t* text, int units) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, units, nullptr, 0, nullptr, nullptr);
  std::string converted(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, units, converted.data(), bytes, nullptr, nullptr);
  return converted;
}

// The names of the simple children of a window's client object: those that
// are no object of their own (get_accChild gives none), the drawn controls.
std::string DrawnNames(HWND window) {
  IAccessible* client = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                        __uuidof(IAccessible), reinterpret_cast<void**>(&client))))
    return {};
  std::string line;
  LONG count = 0;
  if (FAILED(client->get_accChildCount(&count))) count = 0;
  for (LONG id = 1; id <= count; ++id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    IDispatch* object = nullptr;
    if (client->get_accChild(child, &object) != S_FALSE) {
      if (object) object->Release();
      continue;
    }
    BSTR name = nullptr;
    if (!line.empty()) line += ' ';
    if (client->get_accName(child, &name) == S_OK && name) {
      line += Utf8(name, static_cast<int>(SysStringLen(name)));
      SysFreeString(name);
    }
  }
  client->Release();
  return line;
}

int Names(HWND window) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  for (HWND each : WindowAndDescendants(window)) {
    const std::string line = DrawnNames(each);
    if (!line.empty()) std::printf("%s\n", line.c_str());
  }
  CoUninitialize();
  return 0;
}

// The client side of UI Automation that Wine has (no IUIAutomation): its
// nodes, looked up, as mingw-w64 has no import library for them.
DECLARE_HANDLE(Node);
struct UiaClient {
  HRESULT(WINAPI* nodeFromHandle)(HWND, Node*) = nullptr;
  HRESULT(WINAPI* propertyValue)(Node, int, VARIANT*) = nullptr;
  BOOL(WINAPI* nodeRelease)(Node) = nullptr;
};

template <class Call>
void Find(HMODULE module, const char* name, Call& call) {
  call = reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

int Element(HWND window) {
  const HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
  if (!core) return Fail("no uiautomationcore.dll");
  UiaClient client;
  Find(core, "UiaNodeFromHandle", client.nodeFromHandle);
  Find(core, "UiaGetPropertyValue", client.propertyValue);
  Find(core, "UiaNodeRelease", client.nodeRelease);
  if (!client.nodeFromHandle || !client.propertyValue || !client.nodeRelease)
    return Fail("no UI Automation client calls");
  constexpr int kControlType = 30003, kAutomationId = 30011, kHasKeyboardFocus = 30008;
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  int boxes = 0;
  for (HWND each : WindowAndDescendants(window)) {
    wchar_t kind[64] = {};
    if (!GetClassNameW(each, kind, 64) || std::wstring(kind) != L"ZuruvarTextView") continue;
    ++boxes;
    Node node = nullptr;
    if (FAILED(client.nodeFromHandle(each, &node)) || !node) return Fail("no element for a box");
    VARIANT type, id, focus;
    VariantInit(&type);
    VariantInit(&id);
    VariantInit(&focus);
    client.propertyValue(node, kControlType, &type);
    client.propertyValue(node, kAutomationId, &id);
    client.propertyValue(node, kHasKeyboardFocus, &focus);
    std::printf("%ld %s%s\n", type.vt == VT_I4 ? type.lVal : 0L,
                id.vt == VT_BSTR
                    ? Utf8(id.bstrVal, static_cast<int>(SysStringLen(id.bstrVal))).c_str()
                    : "?",
                focus.vt == VT_BOOL && focus.boolVal == VARIANT_TRUE ? " focus" : "");
    VariantClear(&type);
    VariantClear(&id);
    VariantClear(&focus);
    client.nodeRelease(node);
  }
  CoUninitialize();
  return boxes > 0 ? 0 : Fail("the window has no text box");
}

int Painted(HWND window) {
  for (HWND each : WindowAndDescendants(window)) {
    if (GetUpdateRect(each, nullptr, FALSE)) return Fail("a window has yet to paint");
  }
  return 0;
}

struct TitledWindows {
  const std::wstring* title;
  std::vector<HWND> found;
};

int Texts(const std::wstring& title) {
  TitledWindows titled{&title, {}};
  EnumWindows(
      [](HWND window, LPARAM found) -> BOOL {
        auto* titledWindows = reinterpret_cast<TitledWindows*>(found);
        if (TitleOf(window).rfind(*titledWindows->title, 0) == 0)
          titledWindows->found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&titled));
  if (titled.found.empty()) return Fail("no window has that title");
  for (HWND window : titled.found) {
    for (HWND each : WindowAndDescendants(window)) {
      const std::wstring text = TitleOf(each);
      if (each != window && !text.empty())
        std::printf("%s\n", Utf8(text.data(), static_cast<int>(text.size())).c_str());
    }
  }
  return 0;
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!arguments || count < 3)
    return Fail("usage: smoke_tool type|names|painted|element|texts TITLE [TEXT]");
  const std::wstring command = arguments[1], title = arguments[2];
  if (command == L"type" && count == 4) return Type(title, arguments[3]);
  if (command == L"texts") return Texts(title);
  const HWND window = FindWindowW(nullptr, title.c_str());
  if (!window) return Fail("no window has that title");
  if (command == L"names") return Names(window);
  if (command == L"painted") return Painted(window);
  if (command == L"element") return Element(window);
  return Fail("unknown command");
}
