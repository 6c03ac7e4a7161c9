#!/usr/bin/env bash
# Sets up, builds (release: the host, the shell module, the data layer and the run-time modules; the
# benchmarks build with scripts/bench.sh) and runs the host on a scratch copy of the bundled sample client.
# Extra arguments go to the host (see README).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--help" ] || [ "${1:-}" = "-h" ]; then
  cat <<'USAGE'
usage: bash scripts/run.sh [HOST OPTION ...]

Runs the client shell in the host program (zorhost) on a scratch copy of the sample client:
  1. scripts/setup.sh installs the Debian packages the project needs (quiet when all are there);
  2. builds the release host, shell module, data layer and run-time modules in build/release (the CMake
     target zor_run; CMake configures only a new folder or a changed CMake file);
  3. copies sample/client, sample/Maps, sample/update, sample/server and the two default profiles of
     sample/Profiles into build/run/scratch (what a run saves never reaches the next one, nor sample/),
     puts the browsers' content module (Widget.dll) into the scratch client folder, and clears the screenshots of the last run from build/run;
  4. serves the sample web pages (sample/web: the server list and levels, the browsers' pages) from a
     local web server on 127.0.0.1 and gives its address to the client in env_region_tag (and to the
     browsers' content module in ZOR_WIDGET_ALIAS); it stops when the host ends;
  5. runs build/release/bin/zorhost --client build/run/scratch/client --out build/run with the options
     given, or with "--scenario serverlist.txt" when none are given.
The host writes host.log, the screenshots and last-frame.png to build/run. run.sh ends with the host's
exit status (4: a scenario's expectations did not hold). Examples:
  bash scripts/run.sh --scenario login.txt
  bash scripts/run.sh --window
The host's own options and exit statuses: build/release/bin/zorhost --help (docs/host.md).
USAGE
  exit 0
fi
bash scripts/setup.sh
jobs=$(nproc)
build=build/release
# A new build folder uses ninja when present; a folder made earlier keeps the generator it was made with.
generator=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
# CMake's configure runs only for a new build folder or when a CMake input changed since the last one (the
# build tool itself re-runs it for the files it knows; this also covers a folder whose last configure
# failed): a run with nothing to build starts the host in a second or two.
stamp="$build/.run-configured"
if [ ! -f "$build/CMakeCache.txt" ] || [ ! -f "$stamp" ] ||
  [ -n "$(find . -path ./build -prune -o -path ./.git -prune -o \( -name CMakeLists.txt -o -name '*.cmake' \) \
    -newer "$stamp" -print -quit)" ]; then
  rm -f "$stamp"
  cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DZOR_TESTS=OFF -DZOR_BENCH=OFF >/dev/null
  touch "$stamp"
fi
cmake --build "$build" -j "$jobs" --target zor_run
if [ ! -x "$build/bin/zorhost" ]; then
  echo "run: the host is not built yet" >&2
  exit 1
fi
# Every run starts from the same files: the client folder, the walkability maps ("..\Maps\"), the updater
# folder ("..\update\"), the sample server's files ("server", read by the host's --sample-server) and the
# two default profiles ("..\Profiles\") are copied into build/run/scratch,
# where the shell writes its logs, profiles and maps; sample/ itself stays as it is.
scratch=build/run/scratch
rm -rf "$scratch"
# The screenshots of an earlier run go too: what build/run shows is this run's.
rm -f build/run/*.png
mkdir -p "$scratch/Profiles"
cp -r sample/client "$scratch/client"
for folder in Maps update server; do
  if [ -d "sample/$folder" ]; then cp -r "sample/$folder" "$scratch/$folder"; fi
done
cp sample/Profiles/DefAccountSetting.xml sample/Profiles/DefUserSetting.xml "$scratch/Profiles/"
# The browsers' content module (built with zor_run) beside the client, so their pages show.
if [ -f "$build/bin/Widget.dll" ]; then cp "$build/bin/Widget.dll" "$scratch/client/"; fi
# The operator's web pages of the sample (server list, server levels, the browsers' pages) from a local web server on 127.0.0.1,
# whose root the client reads from "env_region_tag": scripts/sample_web_server.py answers "path?query" from
# sample/web/path@query when that file exists, else from sample/web/path (docs/host.md). Without arguments
# the run shows the login screen with the server list filled in.
[ "$#" -gt 0 ] || set -- --scenario serverlist.txt
# The server takes a free port itself and prints "PORT <number>" once it listens: one Python start, of the
# system's python3 (the one scripts/setup.sh installs) when there is one: a python3 found first on PATH
# may be a version manager's launcher, which can take seconds to start.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
# What it says on standard error (why it did not start; then a line per request) goes to a file, told
# when it does not start.
web_out=$(mktemp)
web_err=$(mktemp)
"$python" scripts/sample_web_server.py sample/web 0 >"$web_out" 2>"$web_err" &
web_pid=$!
trap 'kill "$web_pid" 2>/dev/null || true; wait "$web_pid" 2>/dev/null || true; rm -f "$web_out" "$web_err"' EXIT
port=
for _ in $(seq 1 200); do
  read -r word port <"$web_out" 2>/dev/null || true
  [ "${word:-}" = PORT ] && [ -n "$port" ] && break
  port=
  kill -0 "$web_pid" 2>/dev/null || break
  sleep 0.05
done
if [ -z "$port" ]; then
  if kill -0 "$web_pid" 2>/dev/null; then
    reason="it named no port within 10 s"
  else
    web_status=0
    wait "$web_pid" || web_status=$?
    reason="it ended with status $web_status"
  fi
  echo "run: the sample web server (scripts/sample_web_server.py) did not start: $reason" >&2
  if [ -s "$web_err" ]; then sed 's/^/  /' "$web_err" >&2; fi
  exit 1
fi
export env_region_tag="http://127.0.0.1:$port/"
# The sample layouts' browser pages (the guide book's 公告 page, the operation placard) name the operator's
# site "http://127.0.0.1:8088/": the content module fetches them from this server instead.
export ZOR_WIDGET_ALIAS="http://127.0.0.1:8088/=http://127.0.0.1:$port/"
status=0
"$build/bin/zorhost" --client "$scratch/client" --out build/run "$@" || status=$?
exit "$status"
