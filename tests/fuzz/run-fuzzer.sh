#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs one of them.
#   run-fuzzer.sh --build          configure and build every fuzz target
#   run-fuzzer.sh NAME [SECONDS]   replay regressions/NAME/, then fuzz for SECONDS (default 5)
# Exits non-zero when an input crashes; the input is left in build-fuzz/fuzz-artifacts/NAME/.
set -euo pipefail

src="$(cd "$(dirname "$0")/../.." && pwd)"
build="${PORTSIDE_FUZZ_BUILD_DIR:-$src/build-fuzz}"
cxx="$(command -v clang++-14 || command -v clang++ || true)"
if [ -z "$cxx" ]; then
  echo "run-fuzzer: clang++ not found" >&2
  exit 1
fi

# Line tables are all a crash report needs (file and line of each frame); full debug info only
# slows the build.
configure() {
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPORTSIDE_FUZZ=ON -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" >/dev/null
}

if [ "${1:-}" = "--build" ]; then
  configure
  cmake --build "$build" --target fuzzers --parallel "${PORTSIDE_JOBS:-4}"
  exit 0
fi

name="${1:?usage: run-fuzzer.sh --build | NAME [SECONDS]}"
seconds="${2:-5}"
case "$name" in
  *[!a-z0-9_]*) echo "run-fuzzer: bad fuzzer name '$name'" >&2; exit 2 ;;
esac
case "$seconds" in
  ''|*[!0-9]*) echo "run-fuzzer: SECONDS must be a whole number" >&2; exit 2 ;;
esac

configure
cmake --build "$build" --target "fuzz_$name" --parallel "${PORTSIDE_JOBS:-4}"
bin="$build/bin/fuzz_$name"
corpus="$src/tests/fuzz/corpus/$name"
regressions="$src/tests/fuzz/regressions/$name"
work="$build/fuzz-work/$name"
artifacts="$build/fuzz-artifacts/$name"
mkdir -p "$work" "$artifacts" "$corpus"

report() {
  echo "run-fuzzer: fuzz_$name failed; the input is in $artifacts/." >&2
  echo "run-fuzzer: fix it, then keep the input in tests/fuzz/regressions/$name/." >&2
  exit 1
}

# Inputs that once crashed run first, one by one.
mapfile -d '' kept < <(find "$regressions" -type f ! -name '.*' -print0 2>/dev/null)
if [ "${#kept[@]}" -gt 0 ]; then
  "$bin" -artifact_prefix="$artifacts/" "${kept[@]}" >"$build/fuzz-$name-regressions.log" 2>&1 || {
    tail -n 40 "$build/fuzz-$name-regressions.log" >&2
    report
  }
fi

# New inputs go to the work folder; the corpus in the tree is only read.
"$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 -print_final_stats=1 \
  -artifact_prefix="$artifacts/" "$work" "$corpus" >"$build/fuzz-$name.log" 2>&1 || {
  tail -n 60 "$build/fuzz-$name.log" >&2
  report
}
tail -n 12 "$build/fuzz-$name.log"
