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
  local n log
  log="$(mktemp)"
  for n in $(seq $((90 + RANDOM % 400)) 600); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp -noreset >"$log" 2>&1 &
    xvfb_pid=$!
    trap stop_xvfb EXIT
    for _ in $(seq 50); do
      if [ -e "/tmp/.X11-unix/X$n" ]; then
        export DISPLAY=":$n"
        rm -f "$log"
        return 0
      fi
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    stop_xvfb
    xvfb_pid=""
    # Taken meanwhile by another test, or Xvfb cannot run here: one more try, then give up.
    [ -n "${tried_once:-}" ] && break
    tried_once=1
  done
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
