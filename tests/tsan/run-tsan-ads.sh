#!/usr/bin/env bash
# Builds the ad network's thread test with ThreadSanitizer in build-tsan-ads/ (only the engine core,
# its services and the ad controller) and runs it.
#   run-tsan-ads.sh --build    configure and build
#   run-tsan-ads.sh            run the test; any TSan report fails it
set -euo pipefail

src="$(cd "$(dirname "$0")/../.." && pwd)"
build="${PORTSIDE_TSAN_ADS_BUILD_DIR:-$src/build-tsan-ads}"

if [ "${1:-}" = "--build" ]; then
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPORTSIDE_TSAN_ADS=ON \
    -DPORTSIDE_WINDOW=OFF -DPORTSIDE_SANITIZE=thread >/dev/null
  cmake --build "$build" --target tsan_ads_threads --parallel "${PORTSIDE_JOBS:-4}"
  exit 0
fi

# halt_on_error: the first report ends the run with a failure.
TSAN_OPTIONS="halt_on_error=1 ${TSAN_OPTIONS:-}" "$build/bin/tsan_ads_threads"
