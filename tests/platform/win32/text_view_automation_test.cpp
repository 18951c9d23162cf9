// The text box's UI Automation element under Wine, as far as Wine lets a
// client see it. Wine 8's client side reads an element's own properties
// (UiaNodeFromHandle, UiaGetPropertyValue, through WM_GETOBJECT with
// UiaRootObjectId), but not its patterns' (E_NOTIMPL), has no IUIAutomation
// (CUIAutomation is not registered) and cannot subscribe to events
// (UiaAddEvent is E_NOTIMPL). So the properties are read as a client reads
// them, and the value and text patterns through the same provider's
// interfaces called directly; for events, that each edit and caret move
// hands its event to the system's core, which takes it.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h, which it needs
#include <ole2.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "message_pump.h"
#include "platform/application.h"
#include "platform/text_box.h"
#include "platform/win32/automation_api.h"
#include "platform/win32/text_view.h"

namespace {

using platform::backend::RangeEndpoint;
using platform::backend::TextUnit;
using platform::backend::TextView;

// Two boxes, for focus and for the names of several.
class BoxForm : public platform::Form {
 public:
  // Only `txt` gets a tooltip, which is where an element's name comes from: `other` is there to
  // show an empty name.
  BoxForm() {
    setClientSize(6000, 4200);
    txt.Move(0, 0, 3000, 3000);
    txt.setToolTipText(u"Texto a contar");
    other.Move(3000, 0, 3000, 3000);
  }
  // Declared first, this box is the first text view found among the form's children and is the one
  // named TextBox1. The fixture and the client test rely on that order.
  platform::TextBox txt{*this};
  platform::TextBox other{*this};
};

// One COM reference, let go at the end of its scope.
template <class T>
class Ref {
 public:
  Ref() = default;
  // Takes over a reference the caller already owns and adds none. Given a borrowed pointer, it
  // would release one time too many.
  explicit Ref(T* held) : held_(held) {}
  Ref(Ref&& other) noexcept : held_(std::exchange(other.held_, nullptr)) {}
  // The old reference goes to `other` by the swap and is released when that one is destroyed, at
  // the end of the statement for a temporary. Moving a Ref onto itself changes nothing.
  Ref& operator=(Ref&& other) noexcept {
    std::swap(held_, other.held_);
    return *this;
  }
  ~Ref() {
    if (held_) held_->Release();
  }
  T* operator->() const { return held_; }
  T* get() const { return held_; }
  // For COM out-parameters. The Ref must be empty, since the call writes over the pointer without
  // releasing what it held.
  T** out() { return &held_; }
  // Gives the reference up without releasing it: the caller now owes the Release.
  T* release() { return std::exchange(held_, nullptr); }
  explicit operator bool() const { return held_ != nullptr; }

 private:
  T* held_ = nullptr;
};

// Copies the string and frees it, so the caller must not use the BSTR again. Null gives an empty
// string, and the length comes from the BSTR itself, not from a closing zero.
std::u16string Take(BSTR text) {
  std::u16string out;
  if (text) out.assign(reinterpret_cast<const char16_t*>(text), SysStringLen(text));
  SysFreeString(text);
  return out;
}

std::u16string TextOf(ITextRangeProvider* range) {
  BSTR text = nullptr;
  // -1 asks for the text without a length limit. If the call fails, `text` stays null, so the
  // caller gets an empty string besides the failed expectation.
  EXPECT_EQ(range->GetText(-1, &text), S_OK);
  return Take(text);
}

// The one range of an array the text pattern gives (selection, visible).
Ref<ITextRangeProvider> OnlyRange(SAFEARRAY* ranges) {
  // Owns `ranges` from here on and destroys it. An array that is null or empty gives an empty Ref,
  // which callers can test.
  Ref<ITextRangeProvider> range;
  EXPECT_NE(ranges, nullptr);
  if (!ranges) return range;
  LONG low = 0;
  // Starting from 0 and -1, the count below comes to 0 if the bounds cannot be read, and no
  // element is fetched.
  LONG high = -1;
  SafeArrayGetLBound(ranges, 1, &low);
  SafeArrayGetUBound(ranges, 1, &high);
  EXPECT_EQ(high - low + 1, 1);
  IUnknown* item = nullptr;
  // SafeArrayGetElement hands out a reference of its own and QueryInterface adds another.
  // Releasing the first leaves the range with one, which outlives the array destroyed below.
  if (high >= low && SUCCEEDED(SafeArrayGetElement(ranges, &low, &item)) && item) {
    item->QueryInterface(__uuidof(ITextRangeProvider), reinterpret_cast<void**>(range.out()));
    item->Release();
  }
  SafeArrayDestroy(ranges);
  return range;
}

// The rectangles of a range, as left, top, right, bottom on the screen.
std::vector<RECT> RectanglesOf(ITextRangeProvider* range) {
  SAFEARRAY* numbers = nullptr;
  EXPECT_EQ(range->GetBoundingRectangles(&numbers), S_OK);
  std::vector<RECT> out;
  if (!numbers) return out;
  LONG low = 0;
  LONG high = -1;
  SafeArrayGetLBound(numbers, 1, &low);
  SafeArrayGetUBound(numbers, 1, &high);
  EXPECT_EQ((high - low + 1) % 4, 0);
  // Each rectangle is four doubles: left, top, width and height. The sums below turn the sizes
  // into right and bottom edges, and a group short of four numbers is not read.
  for (LONG i = low; i + 3 <= high; i += 4) {
    double box[4] = {};
    for (LONG k = 0; k < 4; ++k) {
      LONG index = i + k;
      SafeArrayGetElement(numbers, &index, &box[k]);
    }
    out.push_back(RECT{static_cast<LONG>(box[0]), static_cast<LONG>(box[1]),
                       static_cast<LONG>(box[0] + box[2]), static_cast<LONG>(box[1] + box[3])});
  }
  SafeArrayDestroy(numbers);
  return out;
}

// Wine's client side, which has no import library in mingw-w64: looked up.
DECLARE_HANDLE(Node);
struct Client {
  HRESULT(WINAPI* nodeFromHandle)(HWND, Node*) = nullptr;
  HRESULT(WINAPI* propertyValue)(Node, PROPERTYID, VARIANT*) = nullptr;
  BOOL(WINAPI* nodeRelease)(Node) = nullptr;
};

const Client& TheClient() {
  // Looked up once, on the first call from whichever thread comes first, since the language guards
  // the initialisation of a local static. The library is not freed, so the pointers stay good
  // until the process ends.
  static const Client client = [] {
    Client found;
    const HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    const auto find = [core](const char* name) {
      return reinterpret_cast<void*>(GetProcAddress(core, name));
    };
    found.nodeFromHandle =
        reinterpret_cast<decltype(found.nodeFromHandle)>(find("UiaNodeFromHandle"));
    found.propertyValue =
        reinterpret_cast<decltype(found.propertyValue)>(find("UiaGetPropertyValue"));
    found.nodeRelease = reinterpret_cast<decltype(found.nodeRelease)>(find("UiaNodeRelease"));
    return found;
  }();
  return client;
}

// What a client reads of a window's element through the system's core,
// from a thread of its own, as a screen reader reads from its process: the
// core calls the element on the window's thread, which pumps meanwhile.
struct ElementRead {
  // A failure until the client thread has written its answer, so a read that never ran cannot pass
  // for a good one.
  HRESULT found = E_FAIL;
  VARIANT type{};
  std::u16string name;
  std::u16string automationId;
  VARIANT focusable{};
  VARIANT focus{};
};

// Takes the value by reference because it frees the string inside: call it once for each value.
// Any other type gives a text that no expected name equals.
std::u16string TextIn(VARIANT& value) {
  return value.vt == VT_BSTR ? Take(value.bstrVal) : u"(not a string)";
}

ElementRead ReadAsClient(HWND window) {
  struct Shared {
    ElementRead read;
    std::atomic<bool> done = false;
  };
  // Held by the thread's copy as well as by this function, so a client that is still running after
  // the time limit writes to memory that still exists.
  auto shared = std::make_shared<Shared>();
  std::thread client([window, shared] {
    // COM is set up for each thread separately, so the main thread's apartment does not serve this
    // one.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const Client& calls = TheClient();
    Node node = nullptr;
    ElementRead& read = shared->read;
    read.found = calls.nodeFromHandle(window, &node);
    if (SUCCEEDED(read.found) && node) {
      VARIANT name{};
      VARIANT id{};
      calls.propertyValue(node, UIA_ControlTypePropertyId, &read.type);
      calls.propertyValue(node, UIA_NamePropertyId, &name);
      calls.propertyValue(node, UIA_AutomationIdPropertyId, &id);
      calls.propertyValue(node, UIA_IsKeyboardFocusablePropertyId, &read.focusable);
      calls.propertyValue(node, UIA_HasKeyboardFocusPropertyId, &read.focus);
      read.name = TextIn(name);
      read.automationId = TextIn(id);
      calls.nodeRelease(node);
    }
    CoUninitialize();
    // Set last, after every write to `read`: the waiting thread looks at the results once it sees
    // this flag, and the atomic store makes the earlier writes visible to it.
    shared->done = true;
  });
  // Joining straight away would block the window's thread, while the client waits for that same
  // thread to answer its calls. The messages have to run until the flag is set.
  const bool done =
      message_pump::PumpUntil([&] { return shared->done.load(); }, std::chrono::seconds(20));
  EXPECT_TRUE(done) << "the client's reading never ended";
  if (done) {
    client.join();
  } else {
    client.detach();  // it holds what it writes to
  }
  return shared->read;
}

// VARIANT_TRUE is -1, not 1, so the value is compared with the constant and only after its type
// has been checked.
bool IsTrue(const VARIANT& value) {
  return value.vt == VT_BOOL && value.boolVal == VARIANT_TRUE;
}

// Holds Shift in this thread's keyboard state while it lives.
class ShiftHeld {
 public:
  // Key messages sent straight to a window leave the thread's keyboard state alone, so Shift has
  // to be set there for the box to see it. The high bit of a key's byte means that it is down.
  ShiftHeld() {
    GetKeyboardState(saved_);
    BYTE state[256];
    std::memcpy(state, saved_, sizeof state);
    state[VK_SHIFT] = 0x80;
    SetKeyboardState(state);
  }
  ShiftHeld(const ShiftHeld&) = delete;
  ShiftHeld& operator=(const ShiftHeld&) = delete;
  // Puts back the whole state saved at the start, also when a failed assertion leaves the scope
  // early.
  ~ShiftHeld() { SetKeyboardState(saved_); }

 private:
  BYTE saved_[256];
};

class TextViewAutomationTest : public testing::Test {
 public:
  // Shows the form, finds the first box's window and from it the view, then the element and its
  // text pattern, which the tests call directly. A failed ASSERT here keeps the test's body from
  // running.
  void SetUp() override {
    form.Show();
    const HWND window = reinterpret_cast<HWND>(form.hWnd());
    const HWND first = FindWindowExW(window, nullptr, platform::backend::kTextViewClass, nullptr);
    view = TextView::FromWindow(first);
    ASSERT_NE(view, nullptr);
    box = view->hwnd();
    ASSERT_NE(view->automation(), nullptr);
    element = Ref<IRawElementProviderSimple>(view->automation()->provider());
    ASSERT_TRUE(element);
    IUnknown* pattern = nullptr;
    ASSERT_EQ(element->GetPatternProvider(UIA_TextPatternId, &pattern), S_OK);
    ASSERT_NE(pattern, nullptr);
    // QueryInterface gives `textPattern` its own reference, so the one GetPatternProvider returned
    // is released right after.
    pattern->QueryInterface(__uuidof(ITextProvider), reinterpret_cast<void**>(textPattern.out()));
    pattern->Release();
    ASSERT_TRUE(textPattern);
  }
  void TearDown() override { form.Unload(); }

  // Sends one WM_CHAR for each UTF-16 unit, straight to the box's window and outside the queue.
  // Nothing is translated, so no key message goes with it.
  void type(std::u16string_view units) {
    for (const char16_t unit : units) SendMessageW(box, WM_CHAR, unit, 1);
  }
  // Sent without TranslateMessage, so a key acts as a key and makes no character.
  void key(UINT vk) {
    SendMessageW(box, WM_KEYDOWN, vk, 1);
    SendMessageW(box, WM_KEYUP, vk, 1);
  }
  Ref<ITextRangeProvider> document() {
    Ref<ITextRangeProvider> range;
    EXPECT_EQ(textPattern->get_DocumentRange(range.out()), S_OK);
    return range;
  }
  Ref<ITextRangeProvider> selection() {
    SAFEARRAY* ranges = nullptr;
    EXPECT_EQ(textPattern->GetSelection(&ranges), S_OK);
    return OnlyRange(ranges);
  }
  // The first place of `text` in the whole text, plainly.
  Ref<ITextRangeProvider> found(const wchar_t* text) {
    Ref<ITextRangeProvider> range;
    BSTR needle = SysAllocString(text);
    EXPECT_EQ(document()->FindText(needle, FALSE, FALSE, range.out()), S_OK);
    SysFreeString(needle);
    return range;
  }
  // The units of the whole text one by one, as a reader steps through them.
  std::vector<std::u16string> unitsOf(TextUnit unit) {
    // Shrinks the whole range to its start, widens it to the first unit, then reads and moves on
    // until Move reports 0. For "a\nb" by characters this collects "a", the CR LF and "b".
    Ref<ITextRangeProvider> range = document();
    int moved = 0;
    // The range is its own argument here: its end goes to its own start, which leaves it empty at
    // the beginning of the text.
    range->MoveEndpointByRange(static_cast<int>(RangeEndpoint::End), range.get(),
                               static_cast<int>(RangeEndpoint::Start));
    range->ExpandToEnclosingUnit(static_cast<int>(unit));
    std::vector<std::u16string> units;
    // Bounds the walk, so that a Move that never reports 0 gives a wrong list and not a test that
    // hangs.
    for (int guard = 0; guard < 1000; ++guard) {
      units.push_back(TextOf(range.get()));
      EXPECT_EQ(range->Move(static_cast<int>(unit), 1, &moved), S_OK);
      if (moved == 0) break;
      EXPECT_EQ(moved, 1);
    }
    return units;
  }

  // Members are destroyed from the last to the first, so the two COM references below are let go
  // while the form object still exists, though TearDown has unloaded it by then.
  BoxForm form;
  TextView* view = nullptr;
  HWND box = nullptr;
  Ref<IRawElementProviderSimple> element;
  Ref<ITextProvider> textPattern;
};

TEST_F(TextViewAutomationTest, AClientFindsAnEditElementNamedByItsToolTipWithTheFocus) {
  // An answer of 0 would mean that the window offers no element for this object id.
  EXPECT_NE(SendMessageW(box, WM_GETOBJECT, 0, static_cast<LPARAM>(UiaRootObjectId)), 0);
  // With `box` as the window to start after, the search goes on to the next text view, the one of
  // `other`.
  const HWND second = FindWindowExW(reinterpret_cast<HWND>(form.hWnd()), box,
                                    platform::backend::kTextViewClass, nullptr);
  ASSERT_NE(second, nullptr);
  form.txt.SetFocus();
  const ElementRead focused = ReadAsClient(box);
  EXPECT_EQ(focused.found, S_OK);
  EXPECT_EQ(focused.type.vt, VT_I4);
  EXPECT_EQ(focused.type.lVal, platform::backend::kUiaEditControlType);
  EXPECT_EQ(focused.name, u"Texto a contar");
  EXPECT_EQ(focused.automationId, u"TextBox1");
  EXPECT_TRUE(IsTrue(focused.focusable));
  EXPECT_TRUE(IsTrue(focused.focus));

  form.other.SetFocus();
  // The same window is read again after the focus has moved, so the element has to answer with the
  // present state.
  EXPECT_FALSE(IsTrue(ReadAsClient(box).focus));
  const ElementRead other = ReadAsClient(second);
  EXPECT_EQ(other.name, u"");
  EXPECT_EQ(other.automationId, u"TextBox2");
  EXPECT_TRUE(IsTrue(other.focus));

  // The window's own element stands behind it (place, parent, siblings).
  Ref<IRawElementProviderSimple> host;
  EXPECT_EQ(element->get_HostRawElementProvider(host.out()), S_OK);
  EXPECT_TRUE(host);
}

TEST_F(TextViewAutomationTest, TheValueIsTheTextWithCrLfBreaksAndCanBeSet) {
  // One break is a lone LF and the other a CR LF. Both must come out as CR LF, from the value and
  // from the document range alike.
  form.txt.setText(u"uno\ndos\r\ntres");
  IUnknown* pattern = nullptr;
  ASSERT_EQ(element->GetPatternProvider(UIA_ValuePatternId, &pattern), S_OK);
  ASSERT_NE(pattern, nullptr);
  Ref<IValueProvider> value;
  pattern->QueryInterface(__uuidof(IValueProvider), reinterpret_cast<void**>(value.out()));
  pattern->Release();
  ASSERT_TRUE(value);
  BSTR text = nullptr;
  ASSERT_EQ(value->get_Value(&text), S_OK);
  EXPECT_EQ(Take(text), u"uno\r\ndos\r\ntres");
  EXPECT_EQ(TextOf(document().get()), u"uno\r\ndos\r\ntres");
  BOOL readOnly = TRUE;
  EXPECT_EQ(value->get_IsReadOnly(&readOnly), S_OK);
  EXPECT_FALSE(readOnly);

  EXPECT_EQ(value->SetValue(L"nuevo\r\ntexto"), S_OK);
  EXPECT_EQ(form.txt.Text(), u"nuevo\r\ntexto");
  // Starts as a pointer that is not null, so the check below passes only if the provider itself
  // writes null for a pattern it does not have.
  IUnknown* none = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(element->GetPatternProvider(UIA_InvokePatternId, &none), S_OK);
  EXPECT_EQ(none, nullptr);
}

TEST_F(TextViewAutomationTest, TheSelectionFollowsTypingAndShiftArrowsAndSelectMovesIt) {
  form.txt.SetFocus();
  type(u"Hola mundo");
  {
    // The caret: an empty range at the end.
    Ref<ITextRangeProvider> caret = selection();
    ASSERT_TRUE(caret);
    EXPECT_EQ(TextOf(caret.get()), u"");
    // Starts at -1, so the 0 expected below has to come from the call.
    int comparison = -1;
    Ref<ITextRangeProvider> all = document();
    EXPECT_EQ(caret->CompareEndpoints(static_cast<int>(RangeEndpoint::Start), all.get(),
                                      static_cast<int>(RangeEndpoint::End), &comparison),
              S_OK);
    EXPECT_EQ(comparison, 0);
  }
  {
    // Five steps left from the end of the ten units select 5 to 10, "mundo". The block lets Shift
    // go before anything else is done.
    ShiftHeld shift;
    for (int i = 0; i < 5; ++i) key(VK_LEFT);
  }
  Ref<ITextRangeProvider> selected = selection();
  EXPECT_EQ(TextOf(selected.get()), u"mundo");
  // The caret is at the selection's start, where Shift+Left took it.
  Ref<ITextProvider2> pattern2;
  textPattern->QueryInterface(__uuidof(ITextProvider2), reinterpret_cast<void**>(pattern2.out()));
  ASSERT_TRUE(pattern2);
  BOOL active = FALSE;
  Ref<ITextRangeProvider> caret;
  ASSERT_EQ(pattern2->GetCaretRange(&active, caret.out()), S_OK);
  EXPECT_TRUE(active);
  EXPECT_EQ(TextOf(caret.get()), u"");
  int comparison = -1;
  EXPECT_EQ(caret->CompareEndpoints(static_cast<int>(RangeEndpoint::Start), selected.get(),
                                    static_cast<int>(RangeEndpoint::Start), &comparison),
            S_OK);
  EXPECT_EQ(comparison, 0);

  // A reader selects the first word.
  Ref<ITextRangeProvider> word = document();
  // Empties the range at the start of the text. Widened to a word it then takes "Hola" with its
  // blank, units 0 to 5, which are the bounds checked in the view after Select.
  word->MoveEndpointByRange(static_cast<int>(RangeEndpoint::End), word.get(),
                            static_cast<int>(RangeEndpoint::Start));
  word->ExpandToEnclosingUnit(static_cast<int>(TextUnit::Word));
  EXPECT_EQ(TextOf(word.get()), u"Hola ");
  EXPECT_EQ(word->Select(), S_OK);
  EXPECT_EQ(view->editing().selectionStart(), 0u);
  EXPECT_EQ(view->editing().selectionEnd(), 5u);
  BOOL same = FALSE;
  // `selection()` makes a different range object, so Compare has to go by the endpoints and not by
  // identity.
  EXPECT_EQ(selection()->Compare(word.get(), &same), S_OK);
  EXPECT_TRUE(same);
  int kind = 0;
  EXPECT_EQ(textPattern->get_SupportedTextSelection(&kind), S_OK);
  EXPECT_EQ(kind, static_cast<int>(platform::backend::TextSelectionKind::Single));
}

struct UnitCase {
  // Also becomes the last part of the test's name, where googletest takes only letters, digits and
  // underscores: no blanks here.
  const char* name;
  std::u16string text;
  TextUnit unit;
  std::vector<std::u16string> units;
};

// Inherits the whole fixture, so each case runs on a form and an element of its own.
class TextViewUnitTest : public TextViewAutomationTest,
                         public testing::WithParamInterface<UnitCase> {};

TEST_P(TextViewUnitTest, AReaderStepsThroughTheTextByWholeUnits) {
  form.txt.setText(GetParam().text);
  EXPECT_EQ(unitsOf(GetParam().unit), GetParam().units);
}

// In each case the expected units, joined, give back the whole text with its breaks as CR LF: a
// reader skips nothing and hears nothing twice. The four code points of the two flags must part in
// the middle, two and two.
INSTANTIATE_TEST_SUITE_P(
    Units, TextViewUnitTest,
    testing::Values(
        UnitCase{
            "AccentedLetterIsOneCharacter", u"e\u0301s", TextUnit::Character, {u"e\u0301", u"s"}},
        UnitCase{"EmojiWithSkinToneIsOneCharacter",
                 u"\U0001F44D\U0001F3FD!",
                 TextUnit::Character,
                 {u"\U0001F44D\U0001F3FD", u"!"}},
        UnitCase{"FlagIsOneCharacter",
                 u"\U0001F1EA\U0001F1F8\U0001F1F2\U0001F1FD",
                 TextUnit::Character,
                 {u"\U0001F1EA\U0001F1F8", u"\U0001F1F2\U0001F1FD"}},
        UnitCase{"BreakIsOneCharacter", u"a\nb", TextUnit::Character, {u"a", u"\r\n", u"b"}},
        UnitCase{"WordsKeepTheirBlanks",
                 u"Hola  mundo, adiós\nfin",
                 TextUnit::Word,
                 {u"Hola  ", u"mundo", u", ", u"adiós", u"\r\n", u"fin"}},
        UnitCase{"ParagraphsEndWithTheirBreak",
                 u"uno dos\n\ntres",
                 TextUnit::Paragraph,
                 {u"uno dos\r\n", u"\r\n", u"tres"}},
        UnitCase{"DocumentIsTheWholeText", u"uno\ndos", TextUnit::Document, {u"uno\r\ndos"}},
        UnitCase{"TheOneFormatRunIsTheWholeText", u"uno\ndos", TextUnit::Format, {u"uno\r\ndos"}}),
    [](const testing::TestParamInfo<UnitCase>& info) { return info.param.name; });

TEST_F(TextViewAutomationTest, LinesAreTheScreenLinesOfTheWrapEachInsideTheBox) {
  // Narrow enough that one line of text wraps into several.
  const std::u16string text =
      u"uno dos tres cuatro cinco seis siete ocho nueve diez once doce trece catorce";
  form.txt.Move(0, 0, 1500, 3000);
  form.txt.setText(text + u"\nfin");
  const std::vector<std::u16string> lines = unitsOf(TextUnit::Line);
  // More than three lines means that the long paragraph fills at least three, with "fin" on a line
  // of its own. With fewer, the checks on wrapped lines would test next to nothing.
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(lines.back(), u"fin");
  std::u16string joined;
  for (const std::u16string& line : lines) joined += line;
  // Joined again, the lines must give the very text, so the wrap neither drops a blank nor repeats
  // a unit.
  EXPECT_EQ(joined, text + u"\r\nfin");
  // Wrapped at blanks: every wrapped line ends with one.
  for (std::size_t i = 0; i + 2 < lines.size(); ++i) EXPECT_EQ(lines[i].back(), u' ') << i;

  RECT inside{};
  GetClientRect(box, &inside);
  // The range's rectangles are in screen coordinates, so the client area is brought there too, its
  // RECT taken as two points.
  MapWindowPoints(box, nullptr, reinterpret_cast<POINT*>(&inside), 2);
  const std::vector<RECT> rectangles = RectanglesOf(document().get());
  ASSERT_EQ(rectangles.size(), lines.size());
  for (std::size_t i = 0; i < rectangles.size(); ++i) {
    const RECT& line = rectangles[i];
    EXPECT_GE(line.left, inside.left) << i;
    EXPECT_LE(line.right, inside.right) << i;
    EXPECT_GT(line.right, line.left) << i;
    // Line i begins i line heights below the top of the box, which holds because the text is not
    // scrolled and all of its lines fit.
    EXPECT_EQ(line.top, inside.top + static_cast<LONG>(i) * view->lineHeight()) << i;
    EXPECT_EQ(line.bottom - line.top, view->lineHeight()) << i;
  }
  // The caret's range has a box of its own on its line.
  view->editor().setCursorPosition(view->editing().text().size());
  Ref<ITextRangeProvider> caret = selection();
  const std::vector<RECT> caretBox = RectanglesOf(caret.get());
  ASSERT_EQ(caretBox.size(), 1u);
  EXPECT_EQ(caretBox[0].top, rectangles.back().top);

  // A point in the first line's box is in that line.
  const UINT lineTop = static_cast<UINT>(rectangles[0].top);
  Ref<ITextRangeProvider> atPoint;
  // Three pixels in from the corner is well inside the first line's rectangle. The range that
  // comes back is widened to its line before its text is compared.
  ASSERT_EQ(textPattern->RangeFromPoint({rectangles[0].left + 3.0, lineTop + 3.0}, atPoint.out()),
            S_OK);
  atPoint->ExpandToEnclosingUnit(static_cast<int>(TextUnit::Line));
  EXPECT_EQ(TextOf(atPoint.get()), lines[0]);
}

TEST_F(TextViewAutomationTest, ALongTextsRectanglesAreItsLinesInViewLaidOutNoFurther) {
  // Has to be set before the text goes in. With 5000 lines the layout then stops part of the way,
  // and the assertion below makes sure that it did, since a finished layout would leave nothing to
  // test.
  view->layout().setEditBudget(256);
  std::u16string text;
  for (int line = 0; line < 5000; ++line) text += u"línea\n";
  form.txt.setText(text);
  view->editor().setCursorPosition(0);
  ASSERT_FALSE(view->layout().complete());
  const std::vector<RECT> rectangles = RectanglesOf(document().get());
  EXPECT_EQ(rectangles.size(), view->editor().visibleLines());
  // Asking for the whole document's rectangles must not make the view lay out the rest of a long
  // text.
  EXPECT_FALSE(view->layout().complete());
}

TEST_F(TextViewAutomationTest, TheVisibleRangeFollowsScrollIntoView) {
  std::u16string text;
  for (int line = 0; line < 200; ++line) text += u"línea\n";
  text += u"última";
  form.txt.setText(text);
  view->editor().setCursorPosition(0);
  SAFEARRAY* ranges = nullptr;
  ASSERT_EQ(textPattern->GetVisibleRanges(&ranges), S_OK);
  Ref<ITextRangeProvider> visible = OnlyRange(ranges);
  const std::u16string shown = TextOf(visible.get());
  EXPECT_EQ(shown.substr(0, 7), u"línea\r\n");
  // The last of 201 lines must be out of view at first, or the scrolling below would prove
  // nothing.
  EXPECT_EQ(shown.find(u"última"), std::u16string::npos);

  Ref<ITextRangeProvider> last = found(L"última");
  ASSERT_TRUE(last);
  EXPECT_EQ(last->ScrollIntoView(FALSE), S_OK);
  // OnlyRange has destroyed the first array, so the old pointer must not stay here in case the
  // next call fails.
  ranges = nullptr;
  ASSERT_EQ(textPattern->GetVisibleRanges(&ranges), S_OK);
  visible = OnlyRange(ranges);
  EXPECT_NE(TextOf(visible.get()).find(u"última"), std::u16string::npos);
  // Scrolling is not a caret move.
  EXPECT_EQ(view->editing().cursor(), 0u);
}

TEST_F(TextViewAutomationTest, FindTextFindsThePlainTextBreaksAndCaseAsAsked) {
  form.txt.setText(u"Hola mundo\nhola otra vez");
  struct Find {
    const wchar_t* needle;
    BOOL backward;
    BOOL ignoreCase;
    const char16_t* found;  // null: not found
    int at;                 // where it starts, in units of the text with CR LF
  };
  // "Hola mundo" is 10 units and its break counts as 2, so the second line starts at 12, though
  // the text was set with a lone LF. Searching backward without regard to case meets that later
  // "hola" first.
  const Find finds[] = {
      {L"hola", FALSE, FALSE, u"hola", 12}, {L"hola", FALSE, TRUE, u"Hola", 0},
      {L"HOLA", TRUE, TRUE, u"hola", 12},   {L"mundo\r\nhola", FALSE, FALSE, u"mundo\r\nhola", 5},
      {L"adiós", FALSE, TRUE, nullptr, 0},
  };
  for (const Find& find : finds) {
    Ref<ITextRangeProvider> found;
    BSTR needle = SysAllocString(find.needle);
    // A text that is not found is no error: the call still returns S_OK and leaves the range null.
    EXPECT_EQ(document()->FindText(needle, find.backward, find.ignoreCase, found.out()), S_OK);
    SysFreeString(needle);
    if (!find.found) {
      EXPECT_FALSE(found) << find.at;
      continue;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(TextOf(found.get()), find.found);
    // What comes before it, read through a range from the document's start.
    Ref<ITextRangeProvider> before = document();
    // Pulls the end of a whole-text range back to where the match starts, so its length is the
    // match's offset.
    before->MoveEndpointByRange(static_cast<int>(RangeEndpoint::End), found.get(),
                                static_cast<int>(RangeEndpoint::Start));
    EXPECT_EQ(TextOf(before.get()).size(), static_cast<std::size_t>(find.at));
  }
}

TEST_F(TextViewAutomationTest, AttributesAreTheBoxsFontAndColoursAndTheRestNotSupported) {
  form.txt.setFont(platform::FontSpec{u"Arial", 12, true});
  // The three bytes of each colour differ, so red and blue changed over would not pass.
  form.txt.setForeColor(platform::rgb(0x12, 0x34, 0x56));
  form.txt.setBackColor(platform::rgb(0xfe, 0xdc, 0xba));
  form.txt.setText(u"texto");
  Ref<ITextRangeProvider> all = document();
  // The caller owns what the returned VARIANT holds: the font's name is freed by Take and the
  // core's object by VariantClear, while the others are plain numbers.
  const auto attribute = [&](TEXTATTRIBUTEID id) {
    VARIANT value;
    VariantInit(&value);
    EXPECT_EQ(all->GetAttributeValue(id, &value), S_OK);
    return value;
  };
  VARIANT name = attribute(platform::backend::kUiaFontNameAttribute);
  ASSERT_EQ(name.vt, VT_BSTR);
  EXPECT_EQ(Take(name.bstrVal), u"Arial");
  VARIANT size = attribute(platform::backend::kUiaFontSizeAttribute);
  ASSERT_EQ(size.vt, VT_R8);
  EXPECT_DOUBLE_EQ(size.dblVal, 12.0);
  VARIANT weight = attribute(platform::backend::kUiaFontWeightAttribute);
  ASSERT_EQ(weight.vt, VT_I4);
  EXPECT_EQ(weight.lVal, FW_BOLD);
  VARIANT fore = attribute(platform::backend::kUiaForegroundColorAttribute);
  ASSERT_EQ(fore.vt, VT_I4);
  EXPECT_EQ(static_cast<COLORREF>(fore.lVal), RGB(0x12, 0x34, 0x56));
  VARIANT back = attribute(platform::backend::kUiaBackgroundColorAttribute);
  ASSERT_EQ(back.vt, VT_I4);
  EXPECT_EQ(static_cast<COLORREF>(back.lVal), RGB(0xfe, 0xdc, 0xba));
  VARIANT readOnly = attribute(platform::backend::kUiaIsReadOnlyAttribute);
  ASSERT_EQ(readOnly.vt, VT_BOOL);
  EXPECT_EQ(readOnly.boolVal, VARIANT_FALSE);

  // Bullet style: the core's own "not supported" object.
  VARIANT bullets = attribute(40002);
  ASSERT_EQ(bullets.vt, VT_UNKNOWN);
  using Reserved = HRESULT(WINAPI*)(IUnknown**);
  const auto reserved = reinterpret_cast<Reserved>(reinterpret_cast<void*>(GetProcAddress(
      GetModuleHandleW(L"uiautomationcore.dll"), "UiaGetReservedNotSupportedValue")));
  ASSERT_NE(reserved, nullptr);
  IUnknown* notSupported = nullptr;
  ASSERT_EQ(reserved(&notSupported), S_OK);
  // Compared as pointers: a client recognises an unsupported attribute by this very object.
  EXPECT_EQ(bullets.punkVal, notSupported);
  VariantClear(&bullets);

  // The one run of the text has the font's name; another name is nowhere.
  VARIANT arial;
  arial.vt = VT_BSTR;
  arial.bstrVal = SysAllocString(L"Arial");
  Ref<ITextRangeProvider> run;
  EXPECT_EQ(all->FindAttribute(platform::backend::kUiaFontNameAttribute, arial, FALSE, run.out()),
            S_OK);
  ASSERT_TRUE(run);
  EXPECT_EQ(TextOf(run.get()), u"texto");
  // FindAttribute does not take the string over, so it is freed here.
  VariantClear(&arial);
}

TEST_F(TextViewAutomationTest, RangesFollowEditsAndNeverReadPastTheText) {
  form.txt.setText(u"Hola mundo cruel");
  Ref<ITextRangeProvider> world = found(L"mundo");
  Ref<ITextRangeProvider> cruel = found(L"cruel");
  ASSERT_TRUE(world && cruel);
  Ref<ITextRangeProvider> all = document();

  // Typed before it: the range moves with its text.
  view->editor().setCursorPosition(0);
  // One unit before it shifts "mundo" from 5 to 10 into 6 to 11, and the range has to shift with
  // it.
  type(u"¡");
  EXPECT_EQ(TextOf(world.get()), u"mundo");
  // Its text removed: it closes up where the text was.
  view->editor().select(6, 12);
  // Units 6 to 12 are "mundo" and the blank after it. The range of "cruel", which began at 12,
  // then begins at 6.
  key(VK_DELETE);
  EXPECT_EQ(form.txt.Text(), u"¡Hola cruel");
  EXPECT_EQ(TextOf(world.get()), u"");
  EXPECT_EQ(TextOf(cruel.get()), u"cruel");

  // A text made shorter under a range given out before.
  form.txt.setText(u"ab");
  EXPECT_EQ(TextOf(all.get()), u"ab");
  int moved = 0;
  // Goes through the units from 0 up to Document. Moves of 3 and 5 overshoot a text of two units
  // on purpose: how far they got is not checked, only that the range stays within the text and
  // keeps one rectangle, even when empty.
  for (int unit = 0; unit <= static_cast<int>(TextUnit::Document); ++unit) {
    EXPECT_EQ(cruel->Move(unit, 3, &moved), S_OK);
    EXPECT_EQ(cruel->MoveEndpointByUnit(static_cast<int>(RangeEndpoint::End), unit, 5, &moved),
              S_OK);
    EXPECT_EQ(cruel->ExpandToEnclosingUnit(unit), S_OK);
    EXPECT_LE(TextOf(cruel.get()).size(), 2u);
    EXPECT_EQ(RectanglesOf(cruel.get()).size(), 1u) << unit;
  }
  form.txt.setText(u"");
  EXPECT_EQ(TextOf(all.get()), u"");
  EXPECT_EQ(cruel->Select(), S_OK);
  EXPECT_EQ(cruel->ScrollIntoView(TRUE), S_OK);
  EXPECT_EQ(all->Move(static_cast<int>(TextUnit::Character), -4, &moved), S_OK);
  EXPECT_EQ(moved, 0);
}

TEST_F(TextViewAutomationTest, RangesFollowAnEditBeforeTheChangeItRaisesEditsAgain) {
  form.txt.setText(u"ab");
  Ref<ITextRangeProvider> b = found(L"b");
  ASSERT_TRUE(b);
  // The box's Change takes the first letter away as soon as an X comes in.
  form.txt.onChange = [this] {
    // Lets the handler act once. Its own deletion changes the text to "Xb" and raises Change
    // again, and that inner call returns here.
    if (form.txt.Text() != u"aXb") return;
    view->editor().select(0, 1);
    view->deleteSelection();
  };
  view->editor().setCursorPosition(1);
  // The range of "b" starts at 1, where the X goes in, so it grows to cover 1 to 3. Taking the "a"
  // away then makes it 0 to 2. This comes out right only if the insertion reaches the ranges
  // before Change runs the deletion.
  type(u"X");
  EXPECT_EQ(form.txt.Text(), u"Xb");
  // Typed where the range started, then the letter before it gone.
  EXPECT_EQ(TextOf(b.get()), u"Xb");
}

TEST_F(TextViewAutomationTest, EditsAndCaretMovesRaiseTheirEvents) {
  form.txt.SetFocus();
  // A client has asked for the element (SetUp): from now on events go out.
  const platform::backend::TextViewAutomation& automation = *view->automation();
  // Counted from here, since setting up and taking the focus may have raised events already.
  const int text = automation.textEventsRaised();
  const int selection = automation.selectionEventsRaised();
  type(u"ab");
  EXPECT_EQ(automation.textEventsRaised(), text + 2);
  // At least one for each letter: a single edit may report its caret more than once. The arrow key
  // below must report exactly one, and no change of text.
  EXPECT_GE(automation.selectionEventsRaised(), selection + 2);
  const int moved = automation.selectionEventsRaised();
  key(VK_LEFT);
  EXPECT_EQ(automation.textEventsRaised(), text + 2);
  EXPECT_EQ(automation.selectionEventsRaised(), moved + 1);
}

TEST_F(TextViewAutomationTest, CallsFromAnotherThreadAreRefusedAndItsReleasesAreSafe) {
  form.txt.setText(u"hola");
  Ref<ITextRangeProvider> all = document();
  // Taken out of its Ref so that the other thread makes the last Release.
  ITextRangeProvider* letGoThere = document().release();
  // Both start as S_OK, so the refusals checked below must come from the calls themselves.
  HRESULT property = S_OK;
  HRESULT text = S_OK;
  // Joined at once, so the locals captured by reference outlive the thread. This thread pumps no
  // messages meanwhile, so the calls have to be refused on the spot and cannot wait for the
  // window's thread.
  std::thread([&] {
    VARIANT value;
    VariantInit(&value);
    property = element->GetPropertyValue(UIA_ControlTypePropertyId, &value);
    BSTR units = nullptr;
    text = all->GetText(-1, &units);
    SysFreeString(units);
    letGoThere->Release();
  }).join();
  EXPECT_EQ(property, UIA_E_ELEMENTNOTAVAILABLE);
  EXPECT_EQ(text, UIA_E_ELEMENTNOTAVAILABLE);
  // On the window's thread all goes on, the edits followed.
  view->editor().setCursorPosition(2);
  type(u"!");
  // The insertion at 2 reaches the range that is still held, after another one was released from
  // the other thread.
  EXPECT_EQ(TextOf(all.get()), u"ho!la");
}

TEST(TextViewAutomationGone, ObjectsHandedOutAnswerNotAvailableOnceTheWindowHasGone) {
  // Declared outside the block, so that these references outlive the form and its window.
  Ref<IRawElementProviderSimple> element;
  Ref<ITextProvider> pattern;
  Ref<ITextRangeProvider> range;
  {
    BoxForm form;
    form.Show();
    form.txt.setText(u"adiós");
    TextView* view = TextView::FromWindow(FindWindowExW(
        reinterpret_cast<HWND>(form.hWnd()), nullptr, platform::backend::kTextViewClass, nullptr));
    ASSERT_NE(view, nullptr);
    element = Ref<IRawElementProviderSimple>(view->automation()->provider());
    ASSERT_TRUE(element);
    // Asks the element itself for the text interface this time, not GetPatternProvider.
    element->QueryInterface(__uuidof(ITextProvider), reinterpret_cast<void**>(pattern.out()));
    ASSERT_TRUE(pattern);
    ASSERT_EQ(pattern->get_DocumentRange(range.out()), S_OK);
    form.Unload();
    // Handles what the unload left in the queue while the form object still exists.
    message_pump::DispatchWaiting();
  }
  VARIANT value;
  VariantInit(&value);
  EXPECT_EQ(element->GetPropertyValue(UIA_ControlTypePropertyId, &value),
            UIA_E_ELEMENTNOTAVAILABLE);
  BSTR text = nullptr;
  EXPECT_EQ(range->GetText(-1, &text), UIA_E_ELEMENTNOTAVAILABLE);
  // A refused call must leave no string behind, since a client would not free one after a failure.
  EXPECT_EQ(text, nullptr);
  int moved = 1;
  EXPECT_EQ(range->Move(0, 1, &moved), UIA_E_ELEMENTNOTAVAILABLE);
  EXPECT_EQ(range->Select(), UIA_E_ELEMENTNOTAVAILABLE);
  Ref<ITextRangeProvider> another;
  EXPECT_EQ(pattern->get_DocumentRange(another.out()), UIA_E_ELEMENTNOTAVAILABLE);
  EXPECT_FALSE(another);
}

}  // namespace
