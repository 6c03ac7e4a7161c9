#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) in build/fuzz
# and runs each for SECONDS (default 60), one after the other, or FUZZ_PARALLEL at a time. With FUZZ_RUNS set
# a target also stops once it has run that many inputs (a long run to a million: FUZZ_RUNS=1000000 ... 7200).
#
#   scripts/fuzz.sh [--install] [SECONDS] [TARGET ...]
#   scripts/fuzz.sh --help      this text
#
# --install   first installs clang and its libFuzzer runtime through scripts/setup.sh --fuzz (as root)
# TARGET      target names (MessageReader, DataFile ...); all when none are given
#
# Each target starts from its seed corpus (fuzz/corpus/<Name>, never written) and keeps what it finds new in
# build/fuzz/corpus/<Name>. A crash, leak or time-out lands in fuzz/findings/<Name>/ beside a ".replay" file
# with the command that replays it; the script then ends with status 1. Once the fault is mended, keep the
# finding: the test build replays every file of fuzz/findings/ through the targets.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

case "${1:-}" in
  -h | --help)
    # The header above, without its comment marks.
    sed -n '2,/^set -euo/p' "$0" | sed -e '$d' -e 's/^# \{0,1\}//'
    exit 0
    ;;
esac

if [ "${1:-}" = "--install" ]; then
  shift
  bash scripts/setup.sh --fuzz
fi
seconds=${1:-60}
if [ $# -gt 0 ]; then shift; fi
case "$seconds" in
  '' | *[!0-9]*) echo "fuzz: SECONDS must be a number, not '$seconds'" >&2; exit 2 ;;
esac

if ! command -v clang++ >/dev/null 2>&1 ||
  ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
    clang++ -x c++ -fsanitize=fuzzer - -o /dev/null >/dev/null 2>&1; then
  echo "fuzz: clang with libFuzzer is missing; run 'scripts/fuzz.sh --install' (or scripts/setup.sh --fuzz) as root" >&2
  exit 2
fi

build=build/fuzz
jobs=${FUZZ_BUILD_JOBS:-4}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZOR_FUZZ=ON -DZOR_TESTS=OFF -DZOR_SANITIZE=OFF >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  cmake --build "$build" -j "$jobs" --target fuzz_all
  for f in fuzz/targets/*Fuzz.cpp; do
    name=$(basename "$f" .cpp)
    targets+=("${name%Fuzz}")
  done
else
  # Only the named targets are built (each links what it needs, not the whole tree).
  for name in "${targets[@]}"; do
    if [ ! -f "fuzz/targets/${name}Fuzz.cpp" ]; then
      echo "fuzz: no target named $name (fuzz/targets/${name}Fuzz.cpp)" >&2
      exit 2
    fi
  done
  cmake --build "$build" -j "$jobs" --target "${targets[@]/#/fuzz_}"
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
logs="$build/logs"
mkdir -p "$logs"

run_target() {
  local name=$1
  local exe="$build/bin/fuzz_$name"
  local work="$build/corpus/$name"
  local findings="fuzz/findings/$name"
  mkdir -p "$work" "$findings"
  local before
  before=$(find "$findings" -type f ! -name '*.replay' | sort)
  local extra=()
  case "$name" in
    # The HUD resources load into process-wide tables, so libFuzzer's per-run leak check (which stops the
    # world) runs after every input and makes the target slow; the replay in the test build checks leaks.
    HUDRes) extra=(-detect_leaks=0) ;;
    # The height-map target keeps megabytes of buffers between runs; scanning them for leaks after every
    # input took longer than the run itself (the replay in the test build checks leaks).
    HeightMap) extra=(-detect_leaks=0) ;;
  esac
  if [ -n "${FUZZ_RUNS:-}" ]; then extra+=(-runs="$FUZZ_RUNS"); fi
  local status=0 started=$SECONDS
  "$exe" "${extra[@]}" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$work" "fuzz/corpus/$name" >"$logs/$name.log" 2>&1 || status=$?
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$logs/$name.log" | grep -o '[0-9]*$' || echo '?')
  local new
  new=$(comm -13 <(echo "$before") <(find "$findings" -type f ! -name '*.replay' | sort) | sed '/^$/d')
  if [ -n "$new" ]; then
    while read -r file; do
      printf '%s\n%s\n' "$build/bin/fuzz_$name $file" "build/test/bin/replay_fuzz $name $file" >"$file.replay"
      echo "fuzz: $name: finding $file (replay: $build/bin/fuzz_$name $file)"
    done <<<"$new"
    echo "fuzz: $name: FOUND after $runs runs (log: $logs/$name.log)"
    return 1
  fi
  if [ "$status" -ne 0 ]; then
    echo "fuzz: $name: ended with status $status (log: $logs/$name.log)"
    return 1
  fi
  echo "fuzz: $name: $runs runs in $((SECONDS - started))s, no finding"
}

parallel=${FUZZ_PARALLEL:-1}
failed=0
pids=()
for name in "${targets[@]}"; do
  if [ ! -x "$build/bin/fuzz_$name" ]; then
    echo "fuzz: no target named $name" >&2
    failed=1
    continue
  fi
  run_target "$name" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$parallel" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit $failed
