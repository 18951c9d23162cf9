# Shell functions for the Windows tests, sourced: an X server of their own,
# a window manager on it, and waiting on a condition. The caller kills the
# processes listed in $pids when it ends.
pids=()
limit=${WINDOWS_TEST_LIMIT:-60}  # seconds for any one wait: a cold Wine start is slow

fail() {
  echo "${0##*/}: $*" >&2
  exit 1
}

# wait_for DESCRIPTION COMMAND...: runs COMMAND every 0.1 s until it succeeds.
wait_for() {
  local what=$1
  shift
  local deadline=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || fail "gave up waiting for $what"
    sleep 0.1
  done
}

# Starts Xvfb on a free display, which it picks and writes through
# -displayfd once it takes clients, and exports DISPLAY.
start_x_server() {
  local number_file
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  pids+=($!)
  wait_for "the X server" grep -q . "$number_file"
  export DISPLAY=:$(head -n 1 "$number_file")
  rm -f "$number_file"
  wait_for "the X server" xdpyinfo
}

start_window_manager() {
  openbox >/dev/null 2>&1 &
  pids+=($!)
  wait_for "the window manager" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
}

stop_started() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
