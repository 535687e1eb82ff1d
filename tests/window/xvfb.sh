# Sourced by the window tests: start_xvfb starts a virtual display of our own on a free number and
# sets DISPLAY, or exits 77 (skip) saying why. The display goes when the test ends.
xvfb_pid=""

stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
}

start_xvfb() {
  if ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIP: Xvfb is not installed (scripts/deps installs Debian's xvfb)"
    exit 77
  fi
  # Xvfb picks the free number itself and writes it to -displayfd once it listens: tests that
  # start side by side can never share, or kill, one another's display.
  local log number fifo_dir
  log="$(mktemp)"
  fifo_dir="$(mktemp -d)"
  mkfifo "$fifo_dir/number"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$fifo_dir/number" >"$log" 2>&1 &
  xvfb_pid=$!
  trap stop_xvfb EXIT
  number=""
  read -r -t 10 number <"$fifo_dir/number"
  rm -rf "$fifo_dir"
  if [ -n "$number" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
    export DISPLAY=":$number"
    rm -f "$log"
    return 0
  fi
  stop_xvfb
  xvfb_pid=""
  echo "SKIP: Xvfb could not start: $(tail -n 3 "$log" | tr '\n' ' ')"
  rm -f "$log"
  exit 77
}

# Mesa's software renderer, whatever the machine has.
export LIBGL_ALWAYS_SOFTWARE=1
# In a sanitizer build the game's other checks stay on, but not the leak check at exit: the GL
# driver is unloaded by then and what it and the session bus keep cannot be told apart from ours.
# test_window checks our code for leaks without a display.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
