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
# -displayfd once it takes clients, and exports DISPLAY. Its screen is
# 1280x1024x24 unless $WINDOWS_TEST_SCREEN says otherwise (a test of a window
# taller than that: the window system keeps a window within the screen).
start_x_server() {
  local number_file
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${WINDOWS_TEST_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  pids+=($!)
  wait_for "the X server" grep -q . "$number_file"
  export DISPLAY=:$(head -n 1 "$number_file")
  rm -f "$number_file"
  wait_for "the X server" xdpyinfo
}

# A window manager is in charge once it frames a new window: it reparents it
# into a frame of its own. Its _NET_SUPPORTING_WM_CHECK window comes earlier,
# while openbox is still starting up, and a window mapped just then is never
# framed; so each probe (an xmessage window) gets half a second before it
# gives way to a new one.
probe_is_framed() {
  local title=zuruvar-probe-$$ probe id parent framed=1
  xmessage -title "$title" -geometry 40x20+0+0 probe >/dev/null 2>&1 &
  probe=$!
  local deadline=$(($(date +%s%N) + 500000000))
  while [ "$(date +%s%N)" -lt $deadline ]; do
    id=$(xdotool search --name "^$title\$" 2>/dev/null | head -1)
    if [ -n "$id" ]; then
      parent=$(xwininfo -tree -id "$id" 2>/dev/null | grep 'Parent window id:' || true)
      if [ -n "$parent" ] && [[ $parent != *"(the root window)"* ]]; then
        framed=0
        break
      fi
    fi
    sleep 0.05
  done
  kill "$probe" 2>/dev/null || true
  wait "$probe" 2>/dev/null || true
  return $framed
}

# Starts openbox, and again should it end before it is in charge (seen on a
# busy two-core machine); what it said goes to standard error if it never is.
start_window_manager() {
  local log
  log=$(mktemp)
  local deadline=$((SECONDS + limit))
  local manager=
  while true; do
    if [ -z "$manager" ] || ! kill -0 "$manager" 2>/dev/null; then
      openbox --sm-disable >>"$log" 2>&1 &
      manager=$!
      pids+=($manager)
    fi
    probe_is_framed && break
    if [ $SECONDS -ge $deadline ]; then
      cat "$log" >&2
      rm -f "$log"
      fail "gave up waiting for the window manager"
    fi
  done
  rm -f "$log"
}

stop_started() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
