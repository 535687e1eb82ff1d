#!/usr/bin/env bash
# One play test: the game in a window under Xvfb plays a scenario whose keys and clicks go through
# the window's SDL event queue, with a fixed game time per frame so a busy machine plays it the
# same.  run-play.sh PROGRAM SCRIPT OUT. Header lines "# args: ..." add program arguments and
# "# data-file: NAME TEXT" writes a file into the data folder first; "# screenshot: NAME" asks for
# --screenshot OUT/NAME and checks that a PNG is there after the run.
set -uo pipefail
program=$1 script=$2 out=$3
. "$(dirname "$0")/xvfb.sh"

rm -rf "$out"
mkdir -p "$out/data"
args=()
shot=""
while read -r line; do
  # shellcheck disable=SC2206
  [[ "$line" =~ ^#\ args:\ (.*)$ ]] && args+=(${BASH_REMATCH[1]})
  [[ "$line" =~ ^#\ data-file:\ ([^ /]+)\ (.*)$ ]] && printf '%s\n' "${BASH_REMATCH[2]}" >"$out/data/${BASH_REMATCH[1]}"
  [[ "$line" =~ ^#\ screenshot:\ ([^ /]+)$ ]] && shot="$out/${BASH_REMATCH[1]}" && args+=(--screenshot "$shot")
done <"$script"

start_xvfb
SDL_AUDIODRIVER=dummy "$program" --window --script "$script" --frame-time 0.016666666666666666 \
  --width 640 --height 360 --data-dir "$out/data" "${args[@]}" >"$out/output.txt" 2>&1
code=$?
if [ "$code" -ne 0 ]; then
  echo "the game ended with $code:"
  cat "$out/output.txt"
  exit 1
fi
if [ -n "$shot" ] && ! head -c 8 "$shot" 2>/dev/null | grep -q PNG; then
  echo "--screenshot wrote no PNG to $shot:"
  cat "$out/output.txt"
  exit 1
fi
echo "played $(basename "$script") in the window"
