// What a screen reader finds through the Win32 driver: the accessible object
// that the control's window gives (WM_GETOBJECT, or the system's own), asked
// for what lies at the control's middle.
#include <windows.h>
// after windows.h, which it needs
#include <oleacc.h>

#include <string>

#include "control_window.h"
#include "driver.h"

namespace driver {

namespace {

// The accessible object a screen reader finds at the middle of the control,
// with the child id it names it by.
struct Accessible {
  IAccessible* object = nullptr;
  VARIANT child{};
  Accessible() { VariantInit(&child); }
  Accessible(const Accessible&) = delete;
  Accessible& operator=(const Accessible&) = delete;
  ~Accessible() {
    if (object) object->Release();
    VariantClear(&child);
  }
  explicit operator bool() const { return object != nullptr; }
};

void FindAccessible(const platform::Control& control, Accessible& found) {
  const HWND window = MouseWindowOf(control);
  IAccessible* client = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                        __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&client))) ||
      !client)
    return;
  POINT at = CentreInMouseWindow(control);
  ClientToScreen(window, &at);
  VARIANT hit;
  VariantInit(&hit);
  if (FAILED(client->accHitTest(at.x, at.y, &hit)) || hit.vt == VT_EMPTY) {
    client->Release();
    return;
  }
  if (hit.vt == VT_DISPATCH) {
    // A child with an object of its own.
    IAccessible* child = nullptr;
    hit.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&child));
    VariantClear(&hit);
    client->Release();
    if (!child) return;
    found.object = child;
    found.child.vt = VT_I4;
    found.child.lVal = CHILDID_SELF;
    return;
  }
  found.object = client;
  found.child = hit;
}

std::u16string FromBstr(BSTR text) {
  std::u16string out;
  if (text) out.assign(reinterpret_cast<const char16_t*>(text), SysStringLen(text));
  SysFreeString(text);
  return out;
}

}  // namespace

std::u16string AccessibleName(const platform::Control& control) {
  Accessible found;
  FindAccessible(control, found);
  BSTR name = nullptr;
  if (!found || FAILED(found.object->get_accName(found.child, &name))) return {};
  return FromBstr(name);
}

Role AccessibleRole(const platform::Control& control) {
  Accessible found;
  FindAccessible(control, found);
  VARIANT role;
  VariantInit(&role);
  if (!found || FAILED(found.object->get_accRole(found.child, &role)) || role.vt != VT_I4)
    return Role::Other;
  switch (role.lVal) {
    case ROLE_SYSTEM_PUSHBUTTON:
      return Role::Button;
    case ROLE_SYSTEM_STATICTEXT:
      return Role::StaticText;
    case ROLE_SYSTEM_TEXT:
      return Role::EditableText;
    case ROLE_SYSTEM_WINDOW:
    case ROLE_SYSTEM_CLIENT:
      return Role::Window;
    default:
      return Role::Other;
  }
}

bool PressAsScreenReader(platform::Control& control) {
  Accessible found;
  FindAccessible(control, found);
  BSTR action = nullptr;
  if (!found || FAILED(found.object->get_accDefaultAction(found.child, &action))) return false;
  if (FromBstr(action).empty()) return false;
  return SUCCEEDED(found.object->accDoDefaultAction(found.child));
}

}  // namespace driver
