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
# With "RenderAStar" on, the shell writes the walkability maps back into "..\Maps\" beside the client
# folder: such runs (the option or a scenario naming it) use a scratch copy of sample/client and sample/Maps.
client=sample/client
named="$*"
for arg in "$@"; do
  for file in "$arg" "sample/client/scenarios/$arg"; do
    if [ -f "$file" ]; then named+=" $(cat "$file")"; fi
  done
done
if [[ "$named" == *RenderAStar* ]]; then
  scratch=build/run/scratch
  rm -rf "$scratch"
  mkdir -p "$scratch"
  cp -r sample/client "$scratch/client"
  if [ -d sample/Maps ]; then cp -r sample/Maps "$scratch/Maps"; fi
  client="$scratch/client"
fi
if [ -x "$build/bin/zorhost" ]; then
  exec "$build/bin/zorhost" --client "$client" --out build/run "$@"
else
  echo "run: the host is not built yet" >&2
  exit 1
fi
