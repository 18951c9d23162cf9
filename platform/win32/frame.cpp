// Frame on Win32: a child window that paints its back colour and its drawn
// children; Windows clips child windows to their parent.
#include "platform/core/frame_core.h"
#include "platform/win32/form_peer.h"
#include "platform/win32/runtime.h"

namespace platform::backend {

namespace {

class FramePeer : public ContainerPeer, public FrameCore {
 public:
  explicit FramePeer(Container& parent) : ContainerPeer(&FormOf(parent), &PeerOf(parent)) {
    CreateWindowExW(0, kFrameClass, L"", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                    container().hwnd(), nullptr, TheRuntime().instance,
                    static_cast<ContainerPeer*>(this));  // what ContainerProc takes
    if (!hwnd_) throw Error("the system refused to make a frame");
    back = container().backColor();
  }

  Color backColor() const override { return back; }
  bool singleLine() const override { return border == Border::Single; }
  void applyFrame() override { InvalidateRect(hwnd_, nullptr, FALSE); }
};

}  // namespace

PeerPtr MakeFramePeer(Container& parent) {
  return MakePeer<FramePeer>(parent);
}

}  // namespace platform::backend
