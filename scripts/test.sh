#!/usr/bin/env bash
# Sets up, builds (AddressSanitizer + UndefinedBehaviorSanitizer) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check-layers.sh
jobs=$(nproc)
build=build/test
# A new build folder uses ninja when present (it compiles a program's sources before the libraries it
# links are done); a folder made earlier keeps the generator it was made with.
generator=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOR_SANITIZE=ON -DZOR_TESTS=ON >/dev/null
# The build must print no compiler warning from the project's own sources, tests included (the libraries'
# headers under /usr are not ours): a new one fails the run here. The compiler cache replays a cached
# object's warnings.
log="$build/build-output.txt"
cmake --build "$build" -j "$jobs" 2>&1 | tee "$log"
if grep -E '^[^ ]+:[0-9]+:[0-9]+: warning:' "$log" | grep -vE '^/usr/' >&2; then
  echo "test: the build printed compiler warnings (above)" >&2
  exit 1
fi
cd "$build"
# One more test than cores: the window tests wait on real time (a count-down, a steady screen) for much of
# their run, and another test uses the core meanwhile.
ctest --output-on-failure -j "$((jobs + 1))" --timeout 300 "$@"
