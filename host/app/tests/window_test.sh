#!/bin/bash
# The real executable under X: window title and size, the page painted, a second start
# handed over to the first, close through WM_DELETE_WINDOW, and the failure exit status.
# Usage: window_test.sh <curiotheque> <close_window>
set -euo pipefail
app=$1
close_window=$2
source "$(dirname "$0")/x_session.sh"

"$app" >"$work/app.log" 2>&1 &
app_pid=$!
wait_for_windows 1
window=$(app_windows)

geometry=$(xwininfo -id "$window")
grep -q 'Width: 800$' <<<"$geometry" || fail "window width: $geometry"
grep -q 'Height: 600$' <<<"$geometry" || fail "window height: $geometry"
xprop -id "$window" WM_NAME | grep -q '"Curiotheque"' || fail "window title"

# The page has painted once the window holds more than one colour.
painted=""
for _ in $(seq 100); do
  import -window "$window" "$work/shot.png"
  colours=$(convert "$work/shot.png" -format '%k' info:)
  if [ "$colours" -gt 1 ]; then
    painted=yes
    break
  fi
  sleep 0.2
done
[ -n "$painted" ] || fail "the window stays blank"

# A second start over the same data folder opens a second window in the first process.
timeout 20 "$app" || fail "second start ended with status $?"
wait_for_windows 2
kill -0 "$app_pid" || fail "the first process ended"

for window in $(app_windows); do
  "$close_window" "$window"
done
wait_for_exit "$app_pid"
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status after closing; log: $(cat "$work/app.log")"
[ ! -e "$XDG_DATA_HOME/com.curiotheque.desktop/instance.sock" ] || fail "socket left behind"

# Without a display the shell cannot start: a fatal message and status 101.
status=0
env -u DISPLAY "$app" 2>"$work/fatal.log" || status=$?
[ "$status" -eq 101 ] || fail "status $status without a display"
grep -q '^Failed to setup app: ' "$work/fatal.log" || fail "message: $(cat "$work/fatal.log")"

echo "window test passed"
