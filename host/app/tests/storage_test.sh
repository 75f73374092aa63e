#!/bin/bash
# A value the page writes survives a window close 100 ms later and a kill 1 s later.
# Usage: storage_test.sh <curiotheque-automation> <close_window>
set -euo pipefail
app=$1
close_window=$2
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/webdriver_session.sh"

# About 1 MB, so that WebKit's batched write is still pending when the host ends.
write_probe() {
  run_script "localStorage.setItem('probe', '$1' + 'x'.repeat(1000000)); return location.href" |
    grep -q 'curiotheque://localhost/' || fail "the page is not at its origin"
}

read_probe() {
  run_script "const v = localStorage.getItem('probe') || ''; return v.slice(0, 12) + ':' + v.length"
}

host_pid() {
  wait_for_windows 1
  xdotool getwindowpid "$(app_windows)"
}

start_session "$app"
pid=$(host_pid)
write_probe closed-soon
sleep 0.1
"$close_window" "$(app_windows)"
wait_for_end "$pid"
stop_session

start_session "$app"
pid=$(host_pid)
read_probe | grep -q '"closed-soonx:1000011"' || fail "lost on close: $(read_probe)"
write_probe killed-late
sleep 1
kill -KILL "$pid"
wait_for_end "$pid"
stop_session

start_session "$app"
pid=$(host_pid)
read_probe | grep -q '"killed-latex:1000011"' || fail "lost on kill: $(read_probe)"
kill "$pid"
wait_for_end "$pid"
stop_session

echo "storage test passed"
