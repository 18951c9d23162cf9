#!/usr/bin/env bash
# Types Korean into the program through a real input method, ibus with
# ibus-hangul, on a display of its own (Xvfb and openbox), and writes what
# the screen shows after each key into a folder (default: build/ibus-look):
# the syllable being composed stands inline at the cursor, underlined, until
# the next one or a blank commits it. Look at the pictures; nothing is
# asserted (the automatic tests send Qt's input-method events instead).
#   scripts/ibus-preedit-look.sh [PROGRAM] [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/release/startup/zuruvar}
out=${2:-build/ibus-look}
mkdir -p "$out"
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime QT_IM_MODULE=ibus XMODIFIERS=@im=ibus

exec 3< <(Xvfb -displayfd 1 -screen 0 1280x800x24 2>/dev/null)
read -r number <&3
export DISPLAY=:$number
pids=()
cleanup() {
  ibus exit >/dev/null 2>&1 || true
  kill "${pids[@]}" >/dev/null 2>&1 || true
  rm -rf "$runtime"
}
trap cleanup EXIT
openbox >/dev/null 2>&1 &
pids+=($!)
eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")
ibus-daemon -d -x -r >/dev/null 2>&1
sleep 3
"$program" >/dev/null 2>&1 &
pids+=($!)
sleep 4
window=$(xdotool search --name ZURUVAR | head -1)
xdotool windowactivate --sync "$window"
ibus engine hangul
xdotool type --delay 150 "ab "
xdotool key shift+space  # ibus-hangul: from Latin letters to Hangul
sleep 0.5
# Two-set keys: g k s = 한, r n r = 국; a blank commits.
step=0
for key in g k s r n r space; do
  xdotool key "$key"
  sleep 0.6
  step=$((step + 1))
  import -window root "$out/$step-$key.png"
done
echo "wrote $out/1-g.png to $out/$step-space.png"
