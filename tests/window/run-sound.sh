#!/usr/bin/env bash
# Sound as a person hears it: the game plays tests/window/sound.scenario in a window under Xvfb
# with SDL's disk audio driver, and sox measures the file: the tone sounds, falls silent while the
# listener is off, sounds again at full volume and then at about half the level at volume 0.5.
#   run-sound.sh PROGRAM ROOT OUT
set -uo pipefail
program=$1 root=$2 out=$3
here="$(dirname "$0")"
. "$here/xvfb.sh"
if ! command -v sox >/dev/null 2>&1; then
  echo "SKIP: sox is not installed (scripts/deps installs it)"
  exit 77
fi

rm -rf "$out"
mkdir -p "$out/data"
start_xvfb
raw="$out/sound.raw"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$raw" "$program" --window --script "$here/sound.scenario" \
  --content "$here/content" --data-dir "$out/data" --width 320 --height 180 >"$out/output.txt" 2>&1
code=$?
if [ "$code" -ne 0 ] || [ ! -s "$raw" ]; then
  echo "the game ended with $code and wrote ${raw}: $(stat -c %s "$raw" 2>/dev/null || echo nothing)"
  cat "$out/output.txt"
  exit 1
fi
format=(-t raw -r 48000 -e signed -b 16 -c 2)

# The level of every 50 ms, from sox's samples.
sox "${format[@]}" "$raw" -t dat - remix 1 | awk '
  /^;/ { next }
  { sum += $2 * $2; if (++n == 2400) { printf "%.5f\n", sqrt(sum / n); sum = 0; n = 0 } }' >"$out/levels.txt"

# Runs: leading quiet (start-up), the first tone, the silence, then the tone at 1.0 and at 0.5.
# Windows on a boundary are half one, half the other and are left out of the runs.
read -r first silentStart silentEnd loudStart loudEnd < <(awk '
  { level[NR] = $1 }
  END {
    loud = 0.05; quiet = 0.002; i = 1
    while (i <= NR && level[i] < loud) i++; a = i
    while (i <= NR && level[i] >= loud) i++
    while (i <= NR && level[i] >= quiet) i++; s = i
    while (i <= NR && level[i] < quiet) i++; e = i - 1
    while (i <= NR && level[i] < loud) i++; l = i
    while (i <= NR && level[i] >= loud) i++
    print a, s, e, l, i - 1
  }' "$out/levels.txt")

measure() {  # RMS over whole 50 ms windows FROM..TO (1-based) as sox states it
  sox "${format[@]}" "$raw" -n remix 1 trim "$(awk -v w="$1" 'BEGIN { print (w - 1) * 0.05 }')" \
    "$(awk -v a="$1" -v b="$2" 'BEGIN { print (b - a + 1) * 0.05 }')" stat 2>&1 | awk '/^RMS +amplitude/ { print $3 }'
}

silentWindows=$((silentEnd - silentStart + 1))
loudWindows=$((loudEnd - loudStart + 1))
echo "levels: $(wc -l <"$out/levels.txt") windows of 50 ms; tone from window $first, silence $silentStart-$silentEnd, tone again $loudStart-$loudEnd"
fail=0
if [ "$silentWindows" -lt 12 ]; then
  echo "FAIL: the listener was off for a second, but only $silentWindows windows ($((silentWindows * 50)) ms) were silent"
  fail=1
fi
if [ "$loudWindows" -lt 24 ]; then
  echo "FAIL: the tone played for two seconds after the listener came back, but only $((loudWindows * 50)) ms sounded"
  exit 1
fi
silence=$(measure "$silentStart" "$silentEnd")
# The two halves of what followed, each without the windows next to the change of volume.
half=$((loudWindows / 2))
full=$(measure $((loudStart + 2)) $((loudStart + half - 3)))
halfLevel=$(measure $((loudStart + half + 3)) $((loudEnd - 2)))
ratio=$(awk -v a="$halfLevel" -v b="$full" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 0) }')
echo "sox RMS: listener off $silence, volume 1.0 $full, volume 0.5 $halfLevel (ratio $ratio)"
awk -v s="$silence" 'BEGIN { exit !(s < 0.001) }' || { echo "FAIL: not silent while the listener was off"; fail=1; }
awk -v f="$full" 'BEGIN { exit !(f > 0.2) }' || { echo "FAIL: the tone at full volume is too quiet"; fail=1; }
awk -v r="$ratio" 'BEGIN { exit !(r > 0.4 && r < 0.6) }' || { echo "FAIL: volume 0.5 is not about half the level of 1.0"; fail=1; }
exit "$fail"
