#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
# Safe to run any number of times; run as root or with sudo.
set -euo pipefail

packages=(
  g++ cmake ninja-build make pkg-config python3
  libsqlite3-dev libicu-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-format git
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
