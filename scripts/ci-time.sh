#!/usr/bin/env bash
# What a CI run costs: clones the committed tree into a fresh folder, runs
# .ci/run there as CI does (CI=true, no compiler cache) on the given cores, and
# prints the seconds of each phase, the total, and the slowest build steps of
# each build.
#   scripts/ci-time.sh [COMMIT]      (default HEAD)
# NORVA_CPUS names the cores (default 0,1: a two-core machine); NORVA_CI_KEEP=1
# keeps the clone and the run's log (its folder is printed).
set -euo pipefail
cd "$(dirname "$0")/.."
commit=${1:-HEAD}
cpus=${NORVA_CPUS:-0,1}

work=$(mktemp -d)
[ "${NORVA_CI_KEEP:-0}" = 1 ] || trap 'rm -rf "$work"' EXIT
git clone -q . "$work/norva"
git -C "$work/norva" checkout -q --detach "$commit"
echo "ci-time: $(git -C "$work/norva" log --oneline -1) on cores $cpus, in $work/norva"

# Each line of the run's output, stamped with the seconds since the start.
status=0
(
  cd "$work/norva"
  env -u CMAKE_CXX_COMPILER_LAUNCHER -u CMAKE_C_COMPILER_LAUNCHER CCACHE_DISABLE=1 CI=true \
    taskset -c "$cpus" bash .ci/run 2>&1
) | {
  start=${EPOCHREALTIME/./}
  while IFS= read -r line; do
    tenths=$(((${EPOCHREALTIME/./} - start) / 100000))
    printf '%d.%d %s\n' $((tenths / 10)) $((tenths % 10)) "$line"
  done
} >"$work/run.log" || status=$?
end=$(tail -n 1 "$work/run.log" | cut -d' ' -f1)

# The phases begin at the run's own headings.
awk -v end="$end" '
  function close_phase(t) { if (name != "") printf "%-40s %8.0f s\n", name, t - since }
  BEGIN { name = "setup"; since = 0 }
  / == source format$/ { close_phase($1); name = "format check"; since = $1 }
  / == plain build$/ { close_phase($1); name = "plain build"; since = $1 }
  / == sanitizer build$/ { close_phase($1); name = "sanitizer build"; since = $1 }
  / == tests under AddressSanitizer/ { close_phase($1); name = "tests under ASan+UBSan"; since = $1 }
  / == tests$/ { close_phase($1); name = "plain tests"; since = $1 }
  END { close_phase(end); printf "%-40s %8.0f s\n", "total", end }
' "$work/run.log"

for dir in build build-asan; do
  log="$work/norva/$dir/.ninja_log"
  [ -f "$log" ] || continue
  echo "slowest steps of $dir (seconds):"
  awk -F'\t' 'NR > 1 { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' "$log" | sort -rn | head -n 12
done
if [ "$status" -ne 0 ]; then
  echo "ci-time: the run failed (status $status); its end:" >&2
  tail -n 30 "$work/run.log" >&2
  exit "$status"
fi
