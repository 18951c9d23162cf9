/*
 * Appends the skip-taskbar state to a window's _NET_WM_STATE property over Qt's own xcb
 * connection. Both atoms are looked up by name first, each with a round trip to the server, and
 * nothing is written unless both lookups succeed. A true result means the request was sent, not
 * that the window manager obeyed it.
 */
#include "platform/qt/x11_hints.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>

namespace platform::backend {

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  if (!reply) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

}  // namespace

bool SkipTaskbarOnX11(QWidget& window) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return false;
  xcb_connection_t* connection = x11->connection();
  // winId() creates the native window if there is none yet, so the property has a window to go on.
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
  const xcb_atom_t skip = Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
  if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE) return false;
  // Qt merges its own states into what the property holds when it maps the
  // window, so the hint survives the show.
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skip);
  // The request may wait in xcb's buffer until it is flushed.
  xcb_flush(connection);
  return true;
}

}  // namespace platform::backend
