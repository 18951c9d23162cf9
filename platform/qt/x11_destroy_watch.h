// A form whose X11 window another client destroys (XDestroyWindow, as
// `xdotool windowclose` does) is unloaded as if the user had closed it, so
// that the program still ends with its last window. An unmapped window stays
// loaded: window managers unmap the windows of other desktops.
#pragma once

#include <QAbstractNativeEventFilter>

namespace platform::backend {

class DestroyedWindowWatch : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
};

}  // namespace platform::backend
