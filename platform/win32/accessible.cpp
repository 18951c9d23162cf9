// The client object of a form's or a frame's window. It holds the window, not
// its peer: a screen reader may keep the object after the window has gone,
// and then every call fails as disconnected. Labels are static text, or
// buttons whose default action, "Presionar", raises Click; shapes and lines
// are graphics.
#include "platform/win32/accessible.h"

// after windows.h, which it needs
#include <oleacc.h>

#include <atomic>
#include <string>

#include "platform/win32/peer.h"

namespace platform::backend {

namespace {

constexpr wchar_t kPressAction[] = L"Presionar";

// Every call looks the peer up afresh instead of keeping a pointer. The destructor of
// ContainerPeer zeroes GWLP_USERDATA and disownWindow clears the peer's handle, so a peer being
// torn down yields null here even while its window still exists.
ContainerPeer* LivePeer(HWND window) {
  if (!IsWindow(window)) return nullptr;
  auto* peer = reinterpret_cast<ContainerPeer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return peer && peer->hwnd() == window ? peer : nullptr;
}

// The length is passed explicitly, so a NUL inside the text does not cut it short. The result is
// null when memory runs out, which get_accName reports as E_OUTOFMEMORY.
BSTR ToBstr(const std::u16string& text) {
  return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()),
                           static_cast<UINT>(text.size()));
}

// Most methods take the same path: check and clear the out parameter, resolve the child id, then
// either answer for a drawn control or ask the system's object with the id shifted to its own
// numbering. The object is born with one reference, its creator's, and takes over the creator's
// reference to `standard`.
class ContainerAccessible final : public IAccessible {
 public:
  ContainerAccessible(HWND window, IAccessible* standard) : window_(window), standard_(standard) {}
  ContainerAccessible(const ContainerAccessible&) = delete;
  ContainerAccessible& operator=(const ContainerAccessible&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    // The three interfaces form a single inheritance chain, so one pointer serves for all of them.
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because the member is gone once the object deletes itself.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // IDispatch: screen readers call IAccessible directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return standard_->get_accParent(parent);
  }
  // The drawn controls first, then the system's children (child windows).
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    if (!count) return E_POINTER;
    const ContainerPeer* peer = LivePeer(window_);
    if (!peer) return RPC_E_DISCONNECTED;
    LONG windows = 0;
    // When the system's object cannot count, the drawn controls are still reported. With 3 drawn
    // controls and 2 child windows the answer is 5: ids 1 to 3 are drawn, 4 and 5 are the system's
    // 1 and 2.
    if (FAILED(standard_->get_accChildCount(&windows))) windows = 0;
    *count = static_cast<LONG>(peer->drawn.size()) + windows;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    const Target target = resolve(child);
    if (target.status != S_OK) return target.status;
    if (target.drawn) return S_FALSE;  // a simple element, named by its id
    // The window is not a child of itself, so its own id is refused here, though the other methods
    // accept it.
    if (target.id == CHILDID_SELF) return E_INVALIDARG;
    return standard_->get_accChild(target.standardId(), out);
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!name) return E_POINTER;
    *name = nullptr;
    const Target target = resolve(child);
    if (target.status != S_OK) return target.status;
    if (!target.drawn) return standard_->get_accName(target.standardId(), name);
    const std::u16string text = target.drawn->accessibleName();
    // A control without a name is no error: S_FALSE goes with the null string set above.
    if (text.empty()) return S_FALSE;
    *name = ToBstr(text);
    return *name ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    const Target target = resolve(child);
    if (target.status != S_OK) return target.status;
    if (target.drawn) return S_FALSE;
    return standard_->get_accValue(target.standardId(), value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    if (!text) return E_POINTER;
    *text = nullptr;
    const Target target = resolve(child);
    if (target.status != S_OK) return target.status;
    if (target.drawn) return S_FALSE;
    return standard_->get_accDescription(target.standardId(), text);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!role) return E_POINTER;
    VariantInit(role);
    const Target target = resolve(child);
    if (target.status != S_OK) return target.status;
    if (!target.drawn) return standard_->get_accRole(target.standardId(), role);
    role->vt = VT_I4;
    switch (target.drawn->accessibleKind()) {
      case Peer::AccessibleKind::Button:
        role->lVal = ROLE_SYSTEM_PUSHBUTTON;
        break;
      case Peer::AccessibleKind::StaticText:
        role->lVal = ROLE_SYSTEM_STATICTEXT;
        break;
      default:
        role->lVal = ROLE_SYSTEM_GRAPHIC;
        break;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (!state) return E_POINTER;
    VariantInit(state);
    const Target target = resolve(child);
    if (target.status != S_OK) return target.status;
    if (!target.drawn) return standard_->get_accState(target.standardId(), state);
    // Only static text is marked read-only; buttons and graphics start with no flags.
    LONG flags = target.drawn->accessibleKind() == Peer::AccessibleKind::StaticText
                     ? STATE_SYSTEM_READONLY
                     : 0;
    // IsWindowVisible also looks at the parent windows, so a control counts as invisible when its
    // own flag is off, when its frame is hidden, or when the form around that frame is.
    if (!target.drawn->visible || !IsWindowVisible(window_)) flags |= STATE_SYSTEM_INVISIBLE;
    state->vt = VT_I4;
    state->lVal = flags;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    if (!help) return E_POINTER;
    *help = nullptr;
    const Target target = resolve(child);
    if (target.status != S_OK) return target.status;
    if (target.drawn) return S_FALSE;
    return standard_->get_accHelp(target.standardId(), help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
    if (!keys) return E_POINTER;
    *keys = nullptr;
    const Target target = resolve(child);
    if (target.status != S_OK) return target.status;
    if (target.drawn) return S_FALSE;
    return standard_->get_accKeyboardShortcut(target.standardId(), keys);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    return standard_->get_accFocus(focus);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    return standard_->get_accSelection(selection);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!action) return E_POINTER;
    *action = nullptr;
    const Target target = resolve(child);
    if (target.status != S_OK) return target.status;
    if (!target.drawn) return standard_->get_accDefaultAction(target.standardId(), action);
    // Static text and graphics have no default action, which S_FALSE with a null string tells the
    // caller.
    if (target.drawn->accessibleKind() != Peer::AccessibleKind::Button) return S_FALSE;
    *action = SysAllocString(kPressAction);
    return *action ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    const Target target = resolve(child);
    if (target.status != S_OK) return target.status;
    // A drawn control has no window of its own to take the focus or a selection.
    if (target.drawn) return DISP_E_MEMBERNOTFOUND;
    return standard_->accSelect(flags, target.standardId());
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    if (!left || !top || !width || !height) return E_POINTER;
    const Target target = resolve(child);
    if (target.status != S_OK) return target.status;
    if (!target.drawn) return standard_->accLocation(left, top, width, height, target.standardId());
    // pixelRect is in the container's client pixels, while callers expect screen pixels. Only the
    // corner needs converting, as the size stays the same: an area from (10, 20) to (110, 50) in a
    // client area starting at (300, 200) on screen gives left 310, top 220, width 100 and height
    // 30.
    const RECT area = target.drawn->pixelRect();
    POINT corner{area.left, area.top};
    ClientToScreen(window_, &corner);
    *left = corner.x;
    *top = corner.y;
    *width = area.right - area.left;
    *height = area.bottom - area.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    if (!end) return E_POINTER;
    VariantInit(end);
    const Target target = resolve(start);
    if (target.status != S_OK) return target.status;
    if (target.drawn) return DISP_E_MEMBERNOTFOUND;
    return standard_->accNavigate(direction, target.standardId(), end);
  }
  // A child window covers the drawn controls below it; among the drawn
  // ones, the last made is on top.
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override {
    if (!hit) return E_POINTER;
    VariantInit(hit);
    const ContainerPeer* peer = LivePeer(window_);
    if (!peer) return RPC_E_DISCONNECTED;
    POINT at{x, y};
    ScreenToClient(window_, &at);
    // The result is the container itself where no child window lies under the point, and null
    // where the point is outside it. Anything else is a child window, which the system's object
    // describes.
    const HWND below = ChildWindowFromPointEx(window_, at, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    if (below && below != window_) return standard_->accHitTest(x, y, hit);
    // The counter is the child id itself, one more than the index, and stops before 0, so the
    // unsigned value never wraps. With 3 drawn controls, ids 3, 2 and 1 are tried at indexes 2, 1
    // and 0.
    for (auto child = peer->drawn.size(); child > 0; --child) {
      const Peer& control = *peer->drawn[child - 1];
      const RECT area = control.pixelRect();
      // Unlike labelAt, this does not ask takesMouse, so shapes and lines are found too. The whole
      // bounding rectangle counts, not just the drawn outline.
      if (control.visible && PtInRect(&area, at)) {
        hit->vt = VT_I4;
        hit->lVal = static_cast<LONG>(child);
        return S_OK;
      }
    }
    // Over bare background the system's object answers for the window.
    return standard_->accHitTest(x, y, hit);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    const Target target = resolve(child);
    if (target.status != S_OK) return target.status;
    if (!target.drawn) return standard_->accDoDefaultAction(target.standardId());
    // press decides whether the control can be pressed; when it declines, the caller learns that
    // there is no such action.
    return target.drawn->press() ? S_OK : DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  // Private, so that Release is the only way to end the object, and it cannot be made on the
  // stack.
  ~ContainerAccessible() { standard_->Release(); }

  // What a child id names: the window itself, a drawn control, or a child
  // of the system's object (its id shifted past the drawn ones).
  struct Target {
    HRESULT status = S_OK;
    Peer* drawn = nullptr;
    LONG id = CHILDID_SELF;
    LONG drawnCount = 0;
    // Turns the id into the system object's numbering. With 4 drawn controls, id 6 becomes 2;
    // CHILDID_SELF must stay as it is, since subtracting would make it negative.
    VARIANT standardId() const {
      VARIANT shifted;
      VariantInit(&shifted);
      shifted.vt = VT_I4;
      shifted.lVal = id == CHILDID_SELF ? CHILDID_SELF : id - drawnCount;
      return shifted;
    }
  };

  // The peer is checked before the id, so a window that has gone is reported as disconnected
  // whatever the id. Ids follow the present order of `drawn`: adding, removing or raising a
  // control can give an id to another one, so a Target holds good only for the call that made it.
  Target resolve(const VARIANT& child) const {
    Target target;
    const ContainerPeer* peer = LivePeer(window_);
    if (!peer) {
      target.status = RPC_E_DISCONNECTED;
      return target;
    }
    // Only plain integer ids are taken. There is no upper limit here: an id past the drawn
    // controls goes on to the system's object, which judges it.
    if (child.vt != VT_I4 || child.lVal < 0) {
      target.status = E_INVALIDARG;
      return target;
    }
    target.id = child.lVal;
    target.drawnCount = static_cast<LONG>(peer->drawn.size());
    if (target.id >= 1 && target.id <= target.drawnCount)
      target.drawn = peer->drawn[static_cast<std::size_t>(target.id - 1)];
    return target;
  }

  // Starts at 1 for the creator, which must call Release once. Atomic, so that counting stays
  // right when references are taken and dropped on different threads.
  std::atomic<ULONG> references_{1};
  HWND window_;
  // An owned reference, released in the destructor.
  IAccessible* standard_;
};

}  // namespace

LRESULT AnswerGetObject(HWND container, WPARAM wParam, LPARAM lParam) {
  // Object ids are negative 32-bit numbers, and in a 64-bit program lParam may hold one with or
  // without its sign extended. Cutting both sides to 32 bits makes the two forms compare equal.
  if (static_cast<LONG>(static_cast<DWORD>(lParam)) != static_cast<LONG>(OBJID_CLIENT)) return 0;
  IAccessible* standard = nullptr;
  // Without the system's object there is nothing to delegate to; 0 makes ContainerPeer::handle
  // fall through to DefWindowProcW.
  if (FAILED(CreateStdAccessibleObject(container, OBJID_CLIENT, __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&standard))) ||
      !standard)
    return 0;
  // From here on the new object owns the reference to `standard`, so no path below releases it
  // separately.
  auto* object = new ContainerAccessible(container, standard);
  LRESULT answer = LresultFromObject(__uuidof(IAccessible), wParam, object);
  // The object is marshalled through COM: the window's thread joins a
  // single-threaded apartment the first time a screen reader asks, unless
  // the program has made it part of one already.
  if (answer == CO_E_NOTINITIALIZED && SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
    answer = LresultFromObject(__uuidof(IAccessible), wParam, object);
  // Gives up the creator's reference. After a success the marshalled answer keeps the object alive
  // for the client; after a failure this destroys it, and the system's object is released with it.
  object->Release();
  // A negative answer is a failed HRESULT, not an object, and must not reach the client as one.
  return answer < 0 ? 0 : answer;
}

// The event carries the same id that resolve understands, index plus one: the first drawn control
// is child 1. Nothing is sent while the container has no window, or for a control that is not in
// its `drawn` list.
void NotifyNameChange(const Peer& drawn) {
  const ContainerPeer* container = drawn.container_ptr();
  if (!container || !container->hwnd()) return;
  for (std::size_t index = 0; index < container->drawn.size(); ++index) {
    if (container->drawn[index] != &drawn) continue;
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, container->hwnd(), OBJID_CLIENT,
                   static_cast<LONG>(index + 1));
    return;
  }
}

}  // namespace platform::backend
