#!/usr/bin/env bash
# One motion test: the game in a window under Xvfb is shot twice, the second time more frames after
# the same steps, and the checker compares where the object was and what the picture showed there.
#   run-motion.sh PROGRAM CHECKER MOTION ROOT OUT RENDERER(yes|no)
set -uo pipefail
program=$1 checker=$2 motion=$3 root=$4 out=$5 renderer=$6
. "$(dirname "$0")/xvfb.sh"

field() { sed -n "s/^ *\"$1\": *\"\{0,1\}\([^\",]*\)\"\{0,1\},\{0,1\}$/\1/p" "$motion" | head -1; }
object="$(field object)" scene="$(field scene)" content="$root/$(field content)"
early="$(field earlyFrames)" late="$(field lateFrames)"
steps="$(sed -n 's/^ *"steps": *\[\(.*\)\],\{0,1\}$/\1/p' "$motion" | sed 's/", *"/\n/g; s/"//g')"

rm -rf "$out"
mkdir -p "$out"
start_xvfb
for shot in 1 2; do
  frames=$early
  [ "$shot" -eq 2 ] && frames=$late
  mkdir -p "$out/data$shot"
  { echo "scene $scene"; echo "$steps"; echo "frames $frames"; echo "print $object.screenRect"; } >"$out/run$shot.scenario"
  SDL_AUDIODRIVER=dummy "$program" --window --script "$out/run$shot.scenario" --screenshot "$out/shot$shot.png" \
    --width 640 --height 360 --content "$content" --data-dir "$out/data$shot" >"$out/output$shot.txt" 2>&1
  code=$?
  if [ "$code" -ne 0 ]; then
    echo "the game ended with $code in shot $shot:"
    cat "$out/output$shot.txt"
    exit 1
  fi
done
"$checker" moved "$motion" "$out/shot1.png" "$out/output1.txt" "$out/shot2.png" "$out/output2.txt" "$renderer"
