#!/usr/bin/env bash
# Fuzzing with libFuzzer. Builds the targets of fuzz/ with clang (AddressSanitizer,
# UndefinedBehaviorSanitizer, leak checks) in build/fuzz, building only the libraries
# they need, and runs each target on its seed corpus (fuzz/corpus/<target>/).
#
#   tools/fuzz.sh                  a long campaign: 1,000,000 executions per target
#   tools/fuzz.sh --ci             the bounded run of CI: 3,000 executions per target
#   tools/fuzz.sh [opts] NAME...   only these targets (registry, app_frame, ...)
#
# Options: --runs N (executions per target), --jobs N (targets at once; default half the
# cores), --workers N (processes per target sharing its corpus, each making runs/N
# executions; default 1), --build-only. Inputs that reach new code are kept in build/fuzz/corpus/<target>/
# (the seeds stay as they are). A crash, time-out (10 s for one input) or leak stops its
# target, leaves the reproducer in build/fuzz/findings/<target>/ and fails the script.
# At the end a table shows, per target: executions, seconds, executions per second,
# corpus size, result.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${VARNEK_FUZZ_BUILD_DIR:-$top/build/fuzz}"
runs=1000000
jobs=$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))
workers=1
build_only=0
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --ci) runs=3000; shift ;;
    --runs) runs="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --workers) workers="$2"; shift 2 ;;
    --build-only) build_only=1; shift ;;
    -h|--help) sed -n '2,20p' "$0"; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE= \
  -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" -DCMAKE_C_FLAGS="-O1 -gline-tables-only" \
  -DVARNEK_FUZZ=ON -DVARNEK_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_targets
[ "$build_only" = 1 ] && exit 0

if [ ${#targets[@]} -eq 0 ]; then
  for src in "$top"/fuzz/fuzz_*.cpp; do
    name="$(basename "$src" .cpp)"
    targets+=("${name#fuzz_}")
  done
fi

# A smaller quarantine than the default keeps memory (and page faults) down at millions of runs.
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1:quarantine_size_mb=32${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
unset VARNEK_DEVICE VARNEK_LOG_FILE VARNEK_LOG_STDERR
# The targets' devices live in memory when the machine has a tmpfs: the registry's flush
# syncs to the disk at every execution.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm

# One target: its own corpus copy, findings folder and logs; the summary line to stdout.
run_one() {
  local name="$1" bin="$build/fuzz/fuzz_$1"
  local corpus="$build/corpus/$name" findings="$build/findings/$name" log="$build/logs/$name"
  mkdir -p "$corpus" "$findings" "$build/logs"
  local seeds="$top/fuzz/corpus/$name"
  [ -d "$seeds" ] || seeds=""
  # Readers of nested text get inputs long enough to nest 100,000 levels (a frame of 200 KB
  # did, and ended a program): libFuzzer's default, 4,096 bytes, reaches about 2,000.
  local max_len=4096
  case "$name" in app_frame|json_reply|js_bridge|xml_reply|ui_driver) max_len=262144 ;; esac
  local start end status=0 w pids=()
  rm -f "$log".*.log   # an earlier run's logs would be counted
  start=$(date +%s.%N)
  for w in $(seq "$workers"); do
    "$bin" -runs=$(( (runs + workers - 1) / workers )) -max_len=$max_len -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$findings/" "$corpus" ${seeds:+"$seeds"} >"$log.$w.log" 2>&1 &
    pids+=($!)
  done
  for w in "${pids[@]}"; do wait "$w" || status=$?; done
  end=$(date +%s.%N)
  local execs result logs
  logs=$(ls "$log".*.log)
  execs=$(cat $logs | sed -n 's/^stat::number_of_executed_units: *//p' | awk '{ n += $1 } END { print n + 0 }')
  if [ "$status" = 0 ]; then
    result=ok
  elif grep -q "ERROR: libFuzzer: timeout" $logs; then
    result="TIME-OUT (see $log.*.log)"
  elif grep -q "ERROR: LeakSanitizer" $logs; then
    result="LEAK (see $log.*.log)"
  else
    result="CRASH (see $log.*.log)"
  fi
  awk -v n="$name" -v e="$execs" -v s="$start" -v t="$end" -v c="$(ls "$corpus" | wc -l)" -v r="$result" \
    'BEGIN { d = t - s; printf "%-18s %10d %8.1f %9.0f %7d  %s\n", n, e, d, (d > 0 ? e / d : 0), c, r }'
}
export -f run_one
export build top runs workers

printf "%-18s %10s %8s %9s %7s  %s\n" target executions seconds "exec/s" corpus result
summary="$build/summary.txt"
printf "%s\n" "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} | tee "$summary"
! grep -qv " ok$" "$summary"
