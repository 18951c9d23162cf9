// What a screen reader finds in a form's or a frame's client object: the
// drawn controls as children in creation order, their names, roles, places
// and states, the hit test's topmost visible control, the press of a label
// with a Click handler, the name-change event, and an object that outlives
// its window.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h, which it needs
#include <oleacc.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "message_pump.h"
#include "platform/application.h"
#include "platform/core/peer_access.h"
#include "platform/frame.h"
#include "platform/label.h"
#include "platform/shape.h"
#include "platform/win32/peer.h"

namespace {

using message_pump::PumpUntil;

// Geometry in multiples of 30 twips: whole pixels at 96 and at 144 DPI.
class ReaderForm : public platform::Form {
 public:
  ReaderForm() {
    setClientSize(6000, 3000);
    back.Move(0, 0, 3000, 1500);
    plain.Move(300, 300, 1500, 450);
    plain.setCaption(u"CARACTERES");
    button.Move(900, 600, 1500, 450);  // overlaps the plain label
    button.setCaption(u"Limpiar");
    button.onClick = [this] { ++clicks; };
    button.setActsAsButton(true);
    frame.Move(3600, 0, 2400, 3000);
    inner.Move(0, 0, 1200, 600);
    inner.setCaption(u"del marco");
  }
  platform::Shape back{*this};
  platform::Label plain{*this};
  platform::Label button{*this};
  platform::Frame frame{*this};
  platform::Label inner{frame};
  int clicks = 0;
};

HWND WindowOf(const platform::Form& form) {
  return reinterpret_cast<HWND>(form.hWnd());
}
HWND WindowOf(const platform::Frame& frame) {
  return platform::backend::PeerAccess::Of(frame).hwnd();
}

IAccessible* ClientObject(HWND window) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                        __uuidof(IAccessible), reinterpret_cast<void**>(&object))))
    return nullptr;
  return object;
}

VARIANT Child(LONG id) {
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

std::u16string Take(BSTR text) {
  std::u16string out;
  if (text) out.assign(reinterpret_cast<const char16_t*>(text), SysStringLen(text));
  SysFreeString(text);
  return out;
}

std::u16string NameOf(IAccessible& object, LONG id) {
  BSTR name = nullptr;
  object.get_accName(Child(id), &name);
  return Take(name);
}

LONG RoleOf(IAccessible& object, LONG id) {
  VARIANT role;
  VariantInit(&role);
  if (FAILED(object.get_accRole(Child(id), &role)) || role.vt != VT_I4) return -1;
  return role.lVal;
}

LONG StateOf(IAccessible& object, LONG id) {
  VARIANT state;
  VariantInit(&state);
  if (FAILED(object.get_accState(Child(id), &state)) || state.vt != VT_I4) return -1;
  return state.lVal;
}

// The pixel of `twips` in the form's DPI.
LONG Pixels(const platform::Form& form, platform::Twips twips) {
  return MulDiv(static_cast<int>(twips), static_cast<int>(GetDpiForWindow(WindowOf(form))), 1440);
}

// What the hit test finds at a point of the form's client area: a drawn
// child's id, 0 for the window itself, -1 for a child window's own object.
LONG HitAt(IAccessible& object, const platform::Form& form, platform::Twips x, platform::Twips y) {
  POINT at{Pixels(form, x), Pixels(form, y)};
  ClientToScreen(WindowOf(form), &at);
  VARIANT hit;
  VariantInit(&hit);
  if (FAILED(object.accHitTest(at.x, at.y, &hit))) return -2;
  const LONG found = hit.vt == VT_I4 ? hit.lVal : hit.vt == VT_DISPATCH ? -1 : -3;
  VariantClear(&hit);
  return found;
}

class Win32Accessible : public testing::Test {
 protected:
  void SetUp() override {
    form.Show();
    object = ClientObject(WindowOf(form));
    ASSERT_NE(object, nullptr);
  }
  void TearDown() override {
    if (object) object->Release();
    form.Unload();
  }
  ReaderForm form;
  IAccessible* object = nullptr;
};

TEST_F(Win32Accessible, DrawnControlsAreChildrenInCreationOrder) {
  LONG count = 0;
  ASSERT_EQ(object->get_accChildCount(&count), S_OK);
  EXPECT_GE(count, 4) << "three drawn controls and at least the frame's window";
  struct Case {
    const char* name;
    LONG id;
    std::u16string accName;
    LONG role;
  };
  const Case cases[] = {
      {"the shape", 1, u"", ROLE_SYSTEM_GRAPHIC},
      {"a label without Click", 2, u"CARACTERES", ROLE_SYSTEM_STATICTEXT},
      {"a label with Click", 3, u"Limpiar", ROLE_SYSTEM_PUSHBUTTON},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameOf(*object, c.id), c.accName) << c.name;
    EXPECT_EQ(RoleOf(*object, c.id), c.role) << c.name;
    IDispatch* own = nullptr;
    EXPECT_EQ(object->get_accChild(Child(c.id), &own), S_FALSE) << c.name << ": a simple element";
    EXPECT_EQ(own, nullptr) << c.name;
  }
  EXPECT_EQ(RoleOf(*object, CHILDID_SELF), ROLE_SYSTEM_CLIENT) << "the window, from the system";
  EXPECT_EQ(object->get_accRole(Child(count + 1), nullptr), E_POINTER);
  BSTR name = nullptr;
  EXPECT_TRUE(FAILED(object->get_accName(Child(count + 1), &name))) << "past the last child";
  EXPECT_EQ(name, nullptr);
}

TEST_F(Win32Accessible, LocationIsTheControlsScreenRectangle) {
  LONG left = 0, top = 0, width = 0, height = 0;
  ASSERT_EQ(object->accLocation(&left, &top, &width, &height, Child(3)), S_OK);
  POINT corner{Pixels(form, 900), Pixels(form, 600)};
  ClientToScreen(WindowOf(form), &corner);
  EXPECT_EQ(left, corner.x);
  EXPECT_EQ(top, corner.y);
  EXPECT_EQ(width, Pixels(form, 1500));
  EXPECT_EQ(height, Pixels(form, 450));
}

TEST_F(Win32Accessible, HitTestFindsTheTopmostVisibleControl) {
  struct Case {
    const char* name;
    platform::Twips x, y;
    LONG hit;
  };
  const Case shown[] = {
      {"the shape alone", 150, 1200, 1},
      {"the plain label alone", 450, 450, 2},
      {"where both labels are: the later one", 1200, 690, 3},
      {"nothing drawn: the window", 3300, 2700, CHILDID_SELF},
      {"the frame: its window's own object", 4800, 1500, -1},
  };
  for (const Case& c : shown) EXPECT_EQ(HitAt(*object, form, c.x, c.y), c.hit) << c.name;
  form.button.setVisible(false);
  EXPECT_EQ(HitAt(*object, form, 1200, 690), 2) << "the hidden label lets the hit through";
  EXPECT_NE(StateOf(*object, 3) & STATE_SYSTEM_INVISIBLE, 0) << "hidden";
  EXPECT_EQ(StateOf(*object, 2) & STATE_SYSTEM_INVISIBLE, 0) << "shown";
}

TEST_F(Win32Accessible, OnlyALabelWithClickHasAPress) {
  BSTR action = nullptr;
  EXPECT_EQ(object->get_accDefaultAction(Child(2), &action), S_FALSE);
  EXPECT_EQ(action, nullptr);
  EXPECT_TRUE(FAILED(object->accDoDefaultAction(Child(2))));
  ASSERT_EQ(object->get_accDefaultAction(Child(3), &action), S_OK);
  EXPECT_EQ(Take(action), u"Presionar");
  EXPECT_EQ(object->accDoDefaultAction(Child(3)), S_OK);
  EXPECT_EQ(form.clicks, 1);
  form.button.onClick = nullptr;
  EXPECT_EQ(RoleOf(*object, 3), ROLE_SYSTEM_STATICTEXT) << "an emptied handler is none";
  EXPECT_TRUE(FAILED(object->accDoDefaultAction(Child(3))));
}

TEST_F(Win32Accessible, AFramesLabelsAreTheFramesChildren) {
  IAccessible* frame = ClientObject(WindowOf(form.frame));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(NameOf(*frame, 1), u"del marco");
  EXPECT_EQ(RoleOf(*frame, 1), ROLE_SYSTEM_STATICTEXT);
  frame->Release();
}

TEST_F(Win32Accessible, NamesKeepEveryCodeUnit) {
  const std::u16string odd{u'a', u'\0', u'b', char16_t(0xD800), u'&', u'c'};
  form.plain.setCaption(odd);
  EXPECT_EQ(NameOf(*object, 2), odd);
  form.plain.setCaption(u"");
  BSTR name = nullptr;
  EXPECT_EQ(object->get_accName(Child(2), &name), S_FALSE) << "no caption, no name";
  EXPECT_EQ(name, nullptr);
}

// The hook hears of the events raised in this process.
std::vector<std::pair<HWND, LONG>> gRenamed;
void CALLBACK HearRename(HWINEVENTHOOK, DWORD, HWND window, LONG objectId, LONG child, DWORD,
                         DWORD) {
  if (objectId == OBJID_CLIENT) gRenamed.emplace_back(window, child);
}

TEST_F(Win32Accessible, ANewCaptionRaisesANameChange) {
  gRenamed.clear();
  const HWINEVENTHOOK hook =
      SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, HearRename,
                      GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  form.button.setCaption(u"Borrar");
  const bool heard = PumpUntil([] { return !gRenamed.empty(); });
  UnhookWinEvent(hook);
  ASSERT_TRUE(heard);
  EXPECT_EQ(gRenamed.front().first, WindowOf(form));
  EXPECT_EQ(gRenamed.front().second, 3);
  EXPECT_EQ(NameOf(*object, 3), u"Borrar");
}

TEST(Win32AccessibleLifetime, AnObjectKeptAfterItsWindowFailsWithoutCrashing) {
  IAccessible* object = nullptr;
  HWND window = nullptr;
  {
    ReaderForm form;
    form.Show();
    window = WindowOf(form);
    object = ClientObject(window);
    ASSERT_NE(object, nullptr);
    form.Unload();
  }
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(window); }));
  LONG count = 0;
  EXPECT_TRUE(FAILED(object->get_accChildCount(&count)));
  BSTR name = nullptr;
  EXPECT_TRUE(FAILED(object->get_accName(Child(2), &name)));
  EXPECT_TRUE(FAILED(object->accDoDefaultAction(Child(3))));
  object->Release();
}

}  // namespace
