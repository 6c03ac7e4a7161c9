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
if [ ! -x "$build/bin/zorhost" ]; then
  echo "run: the host is not built yet" >&2
  exit 1
fi
# The operator's web pages of the sample (server list, server levels) from a local web server on 127.0.0.1,
# whose root the client reads from "env_region_tag": scripts/sample_web_server.py answers "path?query" from
# sample/web/path@query when that file exists, else from sample/web/path (docs/host.md). Without arguments
# the run shows the login screen with the server list filled in.
[ "$#" -gt 0 ] || set -- --scenario serverlist.txt
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')
python3 scripts/sample_web_server.py sample/web "$port" >/dev/null 2>&1 &
web_pid=$!
trap 'kill "$web_pid" 2>/dev/null || true; wait "$web_pid" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
  python3 -c "import socket,sys; socket.create_connection(('127.0.0.1', $port), 0.2)" 2>/dev/null && break
  sleep 0.1
done
export env_region_tag="http://127.0.0.1:$port/"
status=0
"$build/bin/zorhost" --client "$client" --out build/run "$@" || status=$?
exit "$status"
