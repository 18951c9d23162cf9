/*
 * Holds the X server's CLIPBOARD selection through a connection and window of its own, and serves
 * requests for its contents from a background thread. The constructor finishes its own round trips
 * before it starts serve(); from then on the connection belongs to that thread until the
 * destructor has joined it. While both threads run, they share only the request count and the stop
 * flag as changing state.
 */
#include "x_clipboard_owner.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace driver {

struct XClipboardOwner::Connection {
  xcb_connection_t* connection = nullptr;
  xcb_window_t window = 0;
  xcb_atom_t clipboard = 0, targets = 0, utf8 = 0, utf8Mime = 0, atomType = 0;
};

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  // The 0 asks the server to create the name if no client has used it yet; a failed request gives
  // XCB_ATOM_NONE.
  const auto cookie =
      xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

XClipboardOwner::XClipboardOwner(std::string bytes, Answers answers)
    : x_(new Connection), bytes_(std::move(bytes)), answers_(answers) {
  const char* display = std::getenv("DISPLAY");
  x_->connection = xcb_connect(display, nullptr);
  // xcb_connect returns an object even on failure, so it still has to be disconnected. The
  // destructor does not run after a throwing constructor, hence the delete here.
  if (xcb_connection_has_error(x_->connection)) {
    xcb_disconnect(x_->connection);
    delete x_;
    throw std::runtime_error("no X server for the clipboard owner");
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x_->connection)).data;
  x_->window = xcb_generate_id(x_->connection);
  xcb_create_window(x_->connection, XCB_COPY_FROM_PARENT, x_->window, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
  x_->clipboard = Atom(x_->connection, "CLIPBOARD");
  x_->targets = Atom(x_->connection, "TARGETS");
  x_->utf8 = Atom(x_->connection, "UTF8_STRING");
  x_->utf8Mime = Atom(x_->connection, "text/plain;charset=utf-8");
  x_->atomType = XCB_ATOM_ATOM;
  xcb_set_selection_owner(x_->connection, x_->window, x_->clipboard, XCB_CURRENT_TIME);
  // Taking a selection gets no reply, so ownership is confirmed by asking for the owner.
  const auto cookie = xcb_get_selection_owner(x_->connection, x_->clipboard);
  std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
      xcb_get_selection_owner_reply(x_->connection, cookie, nullptr), &std::free);
  if (!owner || owner->owner != x_->window) {
    xcb_disconnect(x_->connection);
    delete x_;
    throw std::runtime_error("the clipboard owner could not take CLIPBOARD");
  }
  // Last, since serve() reads the atoms and window set above.
  thread_ = std::thread([this] { serve(); });
}

XClipboardOwner::~XClipboardOwner() {
  // The flag must precede the join, or serve() would not end, and the join must precede the
  // disconnect.
  stopping_ = true;
  thread_.join();
  xcb_disconnect(x_->connection);
  delete x_;
}

void XClipboardOwner::serve() {
  pollfd watched{xcb_get_file_descriptor(x_->connection), POLLIN, 0};
  while (!stopping_) {
    // The 20 ms limit lets the loop notice stopping_ when no events arrive.
    poll(&watched, 1, 20);
    while (xcb_generic_event_t* event = xcb_poll_for_event(x_->connection)) {
      std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
      // The mask drops the bit that marks events sent by clients: 0x9E becomes 0x1E, a selection
      // request.
      if ((event->response_type & 0x7F) != XCB_SELECTION_REQUEST) continue;
      ++requests_;
      if (answers_ == Answers::Never) continue;
      const auto* request = reinterpret_cast<xcb_selection_request_event_t*>(event);
      xcb_atom_t property = request->property;
      if (request->target == x_->targets) {
        const xcb_atom_t offered[] = {x_->targets, x_->utf8, x_->utf8Mime};
        xcb_change_property(x_->connection, XCB_PROP_MODE_REPLACE, request->requestor, property,
                            x_->atomType, 32, 3, offered);
      } else if (request->target == x_->utf8 || request->target == x_->utf8Mime) {
        xcb_change_property(x_->connection, XCB_PROP_MODE_REPLACE, request->requestor, property,
                            request->target, 8, static_cast<uint32_t>(bytes_.size()),
                            bytes_.data());
      } else {
        // Any other target is refused: a notify without a property says so.
        property = XCB_ATOM_NONE;
      }
      xcb_selection_notify_event_t notify{};
      notify.response_type = XCB_SELECTION_NOTIFY;
      notify.time = request->time;
      notify.requestor = request->requestor;
      notify.selection = request->selection;
      notify.target = request->target;
      notify.property = property;
      xcb_send_event(x_->connection, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                     reinterpret_cast<const char*>(&notify));
      xcb_flush(x_->connection);
    }
  }
}

}  // namespace driver
