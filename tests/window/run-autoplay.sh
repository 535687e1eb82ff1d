#!/usr/bin/env bash
# The autopilot's demo: the game in a window under Xvfb plays a level by itself, its clicks going
# through the window's event queue, and prints the level's row.  run-autoplay.sh PROGRAM LEVEL OUT
set -uo pipefail
program=$1 level=$2 out=$3
. "$(dirname "$0")/xvfb.sh"

rm -rf "$out"
mkdir -p "$out/data"
start_xvfb
SDL_AUDIODRIVER=dummy "$program" --window --autoplay "$level" --frame-time 0.016666666666666666 \
  --width 640 --height 360 --data-dir "$out/data" >"$out/output.txt" 2>&1
code=$?
mode=${level%%:*} number=${level##*:}
if [ "$code" -ne 0 ] || ! grep -Eq "^ +$mode +$number +[A-Za-z+]+ +completed " "$out/output.txt"; then
  echo "the demo of level $level ended with $code:"
  cat "$out/output.txt"
  exit 1
fi
echo "the autopilot completed level $level in the window"
