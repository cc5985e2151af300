#!/bin/sh
# Runs the hundred load / DBSync / LibExit / unload cycles of the plug-in
# under Valgrind; fails on any definitely lost block or memory error.
#   tests/core/valgrind_cycles.sh [build directory, default build]
build=${1:-build}
exec valgrind --quiet --leak-check=full --errors-for-leak-kinds=definite --error-exitcode=3 \
  "$build/bin/core_life_cycle_tests" --gtest_filter='LifeCycle.HundredCyclesLeaveNothingBehind'
