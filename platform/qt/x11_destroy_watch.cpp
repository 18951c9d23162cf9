#include "platform/qt/x11_destroy_watch.h"

#include <xcb/xcb.h>

#include "platform/application.h"
#include "platform/core/peer_access.h"
#include "platform/qt/form_peer.h"

namespace platform::backend {

bool DestroyedWindowWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY) return false;
  const xcb_window_t gone = reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
  for (Form* form : Forms()) {
    auto& peer = static_cast<FormPeer&>(backend::PeerAccess::Of(*form));
    // internalWinId: asking winId() would make a native window for a form
    // not shown yet.
    if (peer.window()->internalWinId() == gone) peer.userClosed();
  }
  return false;  // Qt forgets the window on its own
}

}  // namespace platform::backend
