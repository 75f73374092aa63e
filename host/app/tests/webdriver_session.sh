# Sourced by the real-app tests that drive the test variant through WebKitWebDriver.

driver_pid=""

webdriver() {
  curl -s --max-time 60 -X "$1" -H 'Content-Type: application/json' \
    "http://127.0.0.1:$driver_port$2" ${3:+-d "$3"}
}

# Starts a driver on a free loopback port and a session on the test variant `$1`.
start_session() {
  local binary=$1 response
  for _ in $(seq 20); do
    driver_port=$((20000 + RANDOM % 30000))
    WebKitWebDriver --port="$driver_port" >>"$work/driver.log" 2>&1 &
    driver_pid=$!
    for _ in $(seq 50); do
      webdriver GET /status >/dev/null && break
      sleep 0.1
    done
    kill -0 "$driver_pid" 2>/dev/null && break
  done
  response=$(webdriver POST /session '{"capabilities":{"alwaysMatch":{"webkitgtk:browserOptions":{"binary":"'"$binary"'","args":["--automation"]}}}}')
  session=$(sed -n 's/.*"sessionId":"\([^"]*\)".*/\1/p' <<<"$response")
  [ -n "$session" ] || fail "no session: $response"
}

stop_session() {
  kill "$driver_pid" 2>/dev/null || true
  wait "$driver_pid" 2>/dev/null || true
}

# Runs script `$1` (JSON-escaped, no arguments) in the page and prints the JSON answer.
run_script() {
  webdriver POST "/session/$session/execute/sync" '{"script":"'"$1"'","args":[]}'
}

# Waits until process `pid`, not a child of this shell, has ended.
wait_for_end() {
  local pid=$1
  for _ in $(seq 200); do
    [ -d "/proc/$pid" ] && ! grep -q '^State:.Z' "/proc/$pid/status" 2>/dev/null || return 0
    sleep 0.05
  done
  fail "process $pid did not end"
}
