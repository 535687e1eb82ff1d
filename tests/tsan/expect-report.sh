#!/usr/bin/env bash
# Runs a program that races on purpose and passes only when ThreadSanitizer reports that race,
# naming the given function, with the environment (and so the suppressions) the tests run with.
#   expect-report.sh PROGRAM FUNCTION
set -uo pipefail
program="${1:?usage: expect-report.sh PROGRAM FUNCTION}"
function="${2:?usage: expect-report.sh PROGRAM FUNCTION}"
out="$("$program" 2>&1)"
status=$?
echo "$out"
if [ "$status" -eq 0 ]; then
  echo "expect-report: $program exited 0: ThreadSanitizer reported nothing" >&2
  exit 1
fi
if ! grep -q "WARNING: ThreadSanitizer: data race" <<<"$out" || ! grep -q "SUMMARY: ThreadSanitizer: data race.* in $function" <<<"$out"; then
  echo "expect-report: no data race report in $function" >&2
  exit 1
fi
echo "expect-report: ThreadSanitizer reported the race in $function, as it should"
