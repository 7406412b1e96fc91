#!/usr/bin/env bash
# Installs the Debian packages Buoyline builds and runs with, when any is missing.
# Idempotent: a machine that has them all is left alone. Runs as root or through sudo.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libbullet-dev libsdl2-dev libgl-dev libegl-dev
  xvfb xauth mesa-utils
  nlohmann-json3-dev libcli11-dev libstb-dev fonts-dejavu-core libglm-dev libopenal-dev
  clang-format clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "error: need root or sudo to install ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
