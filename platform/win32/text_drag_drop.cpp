/*
 * Carries Unicode text between a window and other programs through OLE drag and drop. Going out,
 * the text is copied into a data object and offered with a drop source in a drag that blocks until
 * the button is let go or the drag is cancelled. Coming in, OLE calls the drop target, which
 * judges the format and effect, turns screen points into client ones and passes them to the
 * editor. Objects start with one reference, held by whoever made them. OLE has to be running on
 * the thread before the window is registered, and is shut down last.
 */
#include "platform/win32/text_drag_drop.h"

#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/text/line_breaks.h"

namespace platform::backend {

namespace {

FORMATETC TextFormat() {
  return {CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

bool IsTextFormat(const FORMATETC* format) {
  return format && format->cfFormat == CF_UNICODETEXT && (format->tymed & TYMED_HGLOBAL) &&
         format->dwAspect == DVASPECT_CONTENT;
}

// A reference count and IUnknown for one interface.
template <typename Interface>
class Unknown : public Interface {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (!out) return E_POINTER;
    if (id == __uuidof(IUnknown) || id == __uuidof(Interface)) {
      *out = static_cast<Interface*>(this);
      this->AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  // Virtual so that the delete in Release() also destroys what the derived class holds, such as
  // TextData's string.
  virtual ~Unknown() = default;

 private:
  ULONG references_ = 1;
};

class TextData final : public Unknown<IDataObject> {
 public:
  explicit TextData(std::u16string_view text) { text::AppendWithCrLf(text, units_); }

  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (!IsTextFormat(format) || !medium) return DV_E_FORMATETC;
    // One more unit for the closing NUL, which c_str() supplies: "a", a line feed and "b" are held
    // as four units with CR LF, so 10 bytes are allocated.
    const std::size_t bytes = (units_.size() + 1) * sizeof(char16_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory) return E_OUTOFMEMORY;
    void* at = GlobalLock(memory);
    if (!at) {
      GlobalFree(memory);
      return E_OUTOFMEMORY;
    }
    std::memcpy(at, units_.c_str(), bytes);
    GlobalUnlock(memory);
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = memory;
    // With no release object named, the receiver owns the memory and frees it through
    // ReleaseStgMedium().
    medium->pUnkForRelease = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
    return IsTextFormat(format) ? S_OK : DV_E_FORMATETC;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    if (out) out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override {
    if (direction != DATADIR_GET) return E_NOTIMPL;
    FORMATETC format = TextFormat();
    return SHCreateStdEnumFmtEtc(1, &format, out);
  }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }

 private:
  std::u16string units_;
};

class TextSource final : public Unknown<IDropSource> {
 public:
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override {
    if (escape) return DRAGDROP_S_CANCEL;
    return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

// The text a data object carries, up to its first NUL; none without text.
std::optional<std::u16string> TextOf(IDataObject* data) {
  FORMATETC format = TextFormat();
  STGMEDIUM medium{};
  if (!data || FAILED(data->GetData(&format, &medium))) return std::nullopt;
  std::optional<std::u16string> text;
  if (medium.tymed == TYMED_HGLOBAL) {
    if (const auto* units = static_cast<const char16_t*>(GlobalLock(medium.hGlobal))) {
      // The block may be larger than was asked for and need not hold a NUL, so its size bounds the
      // search: 10 bytes are 5 units, and without a NUL all 5 are taken.
      const std::size_t room = GlobalSize(medium.hGlobal) / sizeof(char16_t);
      text.emplace(units, std::find(units, units + room, u'\0') - units);
      GlobalUnlock(medium.hGlobal);
    }
  }
  // Needed whenever GetData() has succeeded, even if the medium was of another kind or could not
  // be locked.
  ReleaseStgMedium(&medium);
  return text;
}

// Control copies; otherwise text moves where its source lets it.
DWORD EffectFor(DWORD keys, DWORD allowed) {
  // With both effects allowed, Control gives a copy and no key a move. A source that allows only
  // copying gets a copy either way; one that allows neither gets 0, which is DROPEFFECT_NONE.
  if ((keys & MK_CONTROL) && (allowed & DROPEFFECT_COPY)) return DROPEFFECT_COPY;
  if (allowed & DROPEFFECT_MOVE) return DROPEFFECT_MOVE;
  return allowed & DROPEFFECT_COPY;
}

}  // namespace

class TextDropTarget final : public Unknown<IDropTarget> {
 public:
  TextDropTarget(HWND window, text::Editor& editor) : window_(window), editor_(editor) {}

  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL at,
                                      DWORD* effect) override {
    FORMATETC format = TextFormat();
    // Asks about the format without fetching the data. The answer is kept because DragOver() is
    // not given the data object.
    text_ = data && data->QueryGetData(&format) == S_OK;
    return DragOver(keys, at, effect);
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL at, DWORD* effect) override {
    if (!effect) return E_INVALIDARG;
    *effect = text_ ? EffectFor(keys, *effect) : DROPEFFECT_NONE;
    if (text_) {
      const POINT local = toClient(at);
      editor_.dragOver(local.x, local.y);
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override {
    if (text_) editor_.dragLeave();
    text_ = false;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) override {
    if (!effect) return E_INVALIDARG;
    // Fetches the text itself instead of relying on text_, since a source may offer the format and
    // still fail to deliver it. The editor then sees the drag as having left.
    const std::optional<std::u16string> text = TextOf(data);
    text_ = false;
    if (!text) {
      *effect = DROPEFFECT_NONE;
      editor_.dragLeave();
      return S_OK;
    }
    *effect = EffectFor(keys, *effect);
    const POINT local = toClient(at);
    editor_.drop(local.x, local.y, *text, *effect == DROPEFFECT_MOVE);
    return S_OK;
  }

 private:
  POINT toClient(POINTL at) const {
    POINT point{at.x, at.y};
    ScreenToClient(window_, &point);
    return point;
  }

  HWND window_;
  text::Editor& editor_;
  bool text_ = false;  // what is dragged over holds text
};

TextDragDrop::TextDragDrop(HWND window, text::Editor& editor) : window_(window) {
  // S_FALSE, for a thread where OLE already runs, counts as success too and also has to be matched
  // by OleUninitialize().
  ole_ = SUCCEEDED(OleInitialize(nullptr));
  if (!ole_ || !window_) return;
  target_ = new TextDropTarget(window_, editor);
  if (FAILED(RegisterDragDrop(window_, target_))) {
    // Gives up the constructor's reference. The null pointer then makes dragOut() refuse and keeps
    // the destructor from revoking what was not registered.
    target_->Release();
    target_ = nullptr;
  }
}

TextDragDrop::~TextDragDrop() {
  if (target_) {
    // Registration holds a reference of its own, so the target needs both the revoke and the
    // release to go away.
    RevokeDragDrop(window_);
    target_->Release();
  }
  if (ole_) OleUninitialize();
}

IDropTarget* TextDragDrop::target() const {
  return target_;
}

text::DropEffect TextDragDrop::dragOut(std::u16string_view text) {
  if (!target_) return text::DropEffect::None;
  IDataObject* data = MakeTextData(text);
  IDropSource* source = new TextSource;
  DWORD effect = DROPEFFECT_NONE;
  const HRESULT result = DoDragDrop(data, source, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
  source->Release();
  data->Release();
  if (result != DRAGDROP_S_DROP) return text::DropEffect::None;
  if (effect & DROPEFFECT_MOVE) return text::DropEffect::Move;
  if (effect & DROPEFFECT_COPY) return text::DropEffect::Copy;
  return text::DropEffect::None;
}

IDataObject* MakeTextData(std::u16string_view text) {
  return new TextData(text);
}

}  // namespace platform::backend
