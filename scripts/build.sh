#!/usr/bin/env bash
# Configures and builds one build tree: build.sh [DIR] [cmake options...]
# A new tree is configured for Ninja; an existing one keeps its generator.
# NORVA_JOBS sets the number of parallel compile jobs (default: all cores);
# NORVA_TARGETS names the targets to build (default: all of them);
# NORVA_QUIET=1 shows the build's output only when it fails.
# The configure step's output is shown only when it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true

log=$(mktemp)
trap 'rm -f "$log"' EXIT
generator=()
[ -f "$dir/CMakeCache.txt" ] || generator=(-G Ninja)
if ! cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >"$log" 2>&1; then
  cat "$log" >&2
  echo "build.sh: configuring $dir failed" >&2
  exit 1
fi

targets=()
[ -n "${NORVA_TARGETS:-}" ] && read -r -a targets <<<"--target ${NORVA_TARGETS}"
build=(cmake --build "$dir" -j "${NORVA_JOBS:-$(nproc)}" "${targets[@]}")
if [ "${NORVA_QUIET:-0}" = 1 ]; then
  if ! "${build[@]}" >"$log" 2>&1; then
    cat "$log" >&2
    echo "build.sh: building $dir failed" >&2
    exit 1
  fi
else
  "${build[@]}"
fi
