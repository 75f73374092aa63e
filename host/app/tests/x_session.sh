# Sourced by the real-app tests: a private X display (unless one is given), a private data
# folder, and a quiet environment with no session bus or accessibility daemons.

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  for pid in $(jobs -p); do kill "$pid" 2>/dev/null || true; done
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  # WebKit's child processes may still be writing their shader cache as they exit; removing the
  # scratch folder is housekeeping and must not decide the test's result.
  rm -rf "$work" 2>/dev/null || { sleep 1; rm -rf "$work" 2>/dev/null; } || true
}
trap cleanup EXIT

export DBUS_SESSION_BUS_ADDRESS=disabled: NO_AT_BRIDGE=1
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
mkdir -p "$HOME"

if [ -z "${DISPLAY:-}" ]; then
  # Xvfb picks a free display number itself and writes it to the descriptor.
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  export DISPLAY=":$(head -n1 "$work/display")"
fi

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Prints the ids of the app's visible windows.
app_windows() {
  xdotool search --onlyvisible --name '^Curiotheque$' 2>/dev/null || true
}

# Waits until the app shows `count` windows.
wait_for_windows() {
  local count=$1
  for _ in $(seq 200); do
    [ "$(app_windows | wc -l)" -eq "$count" ] && return 0
    sleep 0.1
  done
  fail "expected $count windows, found $(app_windows | wc -l)"
}

# Waits for the background process `pid` to end; its exit status goes to `exit_status`.
wait_for_exit() {
  local pid=$1
  for _ in $(seq 200); do
    if ! kill -0 "$pid" 2>/dev/null; then
      exit_status=0
      wait "$pid" || exit_status=$?
      return 0
    fi
    sleep 0.1
  done
  fail "process $pid did not end"
}
