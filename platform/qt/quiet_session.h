// What the program leaves of the desktop session as it found it: Qt starts a
// session bus where none is known (libdbus runs dbus-launch, which writes
// ~/.dbus/session-bus/ and leaves a dbus-daemon running after the program),
// and makes a runtime folder in /tmp where the session names none. Before Qt
// starts, this tells it that there is no session bus (so no screen reader is
// served: none can listen without one) and points it at a private folder the
// user already has. Nothing is said about either.
//
// Not here: the display (display.h), which is chosen before this runs.
#pragma once

namespace platform::backend {

void KeepTheSessionAsItIs();

}  // namespace platform::backend
