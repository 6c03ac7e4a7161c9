#!/usr/bin/env bash
# Sets up, builds (release) and runs the host on the bundled sample client. Extra arguments go to
# the host (see README).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZOR_TESTS=OFF -DZOR_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs"
if [ -x "$build/bin/zorhost" ]; then
  exec "$build/bin/zorhost" --client sample/client --out build/run "$@"
else
  echo "run: the host is not built yet" >&2
  exit 1
fi
