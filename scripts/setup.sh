#!/usr/bin/env bash
# Installs every Debian package the project needs. Run as root. Idempotent and quiet
# when everything is already present. With --fuzz also clang and its libFuzzer runtime (scripts/fuzz.sh).
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config ccache python3 openssl ca-certificates
  libfreeimage-dev liblua5.1-0-dev libtolua++5.1-dev libfreetype-dev libpng-dev libtinyxml-dev
  libcurl4-openssl-dev libmuparser-dev liblzo2-dev nettle-dev
  libsdl2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool # the window tests' virtual display and input
  fonts-wqy-microhei fonts-dejavu-core
)
if [ "${1:-}" = "--fuzz" ]; then
  PACKAGES+=(clang libclang-rt-dev)
fi
# Only make the build faster (scripts/test.sh uses ninja, CMake the lld linker, when present).
OPTIONAL=(ninja-build lld)

# One query for every package (a query each cost a second or more of a run with nothing to do): the names
# dpkg knows as installed.
declare -A present=()
while read -r name state; do
  [ "$state" = "installed" ] && present["$name"]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${PACKAGES[@]}" "${OPTIONAL[@]}" 2>/dev/null || true)
missing=()
for p in "${PACKAGES[@]}"; do
  [ -n "${present[$p]:-}" ] || missing+=("$p")
done
optional=()
for p in "${OPTIONAL[@]}"; do
  [ -n "${present[$p]:-}" ] || optional+=("$p")
done
[ ${#missing[@]} -eq 0 ] && [ ${#optional[@]} -eq 0 ] && exit 0

if [ "$(id -u)" != 0 ]; then
  if [ ${#missing[@]} -eq 0 ]; then
    echo "setup: ${optional[*]} not installed; the build works without them, only slower" >&2
    exit 0
  fi
  echo "setup: missing packages: ${missing[*]} (run this script as root)" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if ! apt-get update -qq && [ ${#missing[@]} -eq 0 ]; then
  echo "setup: could not update the package lists; ${optional[*]} left out (the build works without them)" >&2
  exit 0
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if [ ${#optional[@]} -gt 0 ]; then
  echo "setup: installing ${optional[*]}"
  apt-get install -y -qq --no-install-recommends "${optional[@]}" >/dev/null ||
    echo "setup: could not install ${optional[*]}; the build works without them, only slower" >&2
fi
