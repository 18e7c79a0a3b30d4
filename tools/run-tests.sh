#!/usr/bin/env bash
# The test command: installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, builds the libFuzzer targets and runs each for a bounded
# number of executions on its corpus (tools/fuzz.sh --ci; VARNEK_FUZZ_CI=0 skips it),
# and runs every test with CTest.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/tools/setup-deps.sh"
build="${VARNEK_BUILD_DIR:-$top/build/asan}"
jobs="$(nproc)"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVARNEK_SANITIZE=ON -DVARNEK_TESTS=ON >/dev/null
cmake --build "$build" -j "$jobs"
[ "${VARNEK_FUZZ_CI:-1}" = 0 ] || "$top/tools/fuzz.sh" --ci
cd "$build"
# A stack trace with every report of UndefinedBehaviorSanitizer.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
ctest --output-on-failure -j "$jobs" --timeout 300 "$@"
