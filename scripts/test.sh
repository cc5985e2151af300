#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test twice: once in the plain
# build (build/) and once under AddressSanitizer + UndefinedBehaviorSanitizer
# (build-asan/). Both builds treat compiler warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

echo "== source format"
bash scripts/format-check.sh

echo "== plain build"
bash scripts/build.sh build -DNORVA_WERROR=ON -DNORVA_DEBUG_INFO=lines
echo "== sanitizer build"
bash scripts/build.sh build-asan -DNORVA_SANITIZE=ON -DNORVA_BENCHMARKS=OFF -DNORVA_WERROR=ON -DNORVA_DEBUG_INFO=lines

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
echo "== tests"
ctest --test-dir build --output-on-failure -j "$(nproc)"
