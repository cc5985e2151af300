#!/usr/bin/env bash
# Configures and builds one build tree: build.sh [DIR] [cmake options...]
# NORVA_JOBS sets the number of parallel compile jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" -j "${NORVA_JOBS:-$(nproc)}"
