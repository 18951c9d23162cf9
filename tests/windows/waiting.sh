# Shell functions for the Windows tests' scripts, sourced: waiting on a
# condition, and failing with a message. The display they run on is the
# tests' own (tests/support/with_desktop.cpp runs each script on one).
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
