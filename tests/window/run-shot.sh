#!/usr/bin/env bash
# One shot test: the game in a window under Xvfb renders what the shot names to PNG, and the
# checker looks at it.  run-shot.sh PROGRAM CHECKER SHOT ROOT OUT RENDERER(yes|no)
set -uo pipefail
program=$1 checker=$2 shot=$3 root=$4 out=$5 renderer=$6
. "$(dirname "$0")/xvfb.sh"

rm -rf "$out"
mkdir -p "$out/data"
plan="$("$checker" plan "$shot" "$root" "$out/run.scenario")" || exit 2
content="" width=640 height=360 args=()
while read -r key value; do
  case "$key" in
    skip) echo "SKIP: $value"; exit 77 ;;
    content) content="$value" ;;
    width) width="$value" ;;
    height) height="$value" ;;
    arg) args+=("$value") ;;
  esac
done <<<"$plan"

start_xvfb
SDL_AUDIODRIVER=dummy "$program" --window --script "$out/run.scenario" --screenshot "$out/shot.png" \
  --width "$width" --height "$height" --content "$content" --data-dir "$out/data" "${args[@]}" \
  >"$out/output.txt" 2>&1
code=$?
if [ "$code" -ne 0 ]; then
  echo "the game ended with $code:"
  cat "$out/output.txt"
  exit 1
fi
"$checker" check "$shot" "$out/shot.png" "$out/output.txt" "$renderer"
