#!/usr/bin/env bash
# Times the engine roll wizard's reduction of a vertex file to its extreme
# points (ZR_EVEWIZ_extreme_points_of_file: the host's plain-file reads and
# convex hull service, the plug-in's reading, prefilter and chunks) beside
# its floor, measured in the same run on the same file: the file parsed
# with from_chars and one plain Qhull pass per chunk of 150000 vertices
# (a plain 2D pass in its plane for a chunk that Qhull finds flat). The
# clouds are written first, as the host's facet writer writes them:
# mesh-like (the tessellated surfaces of boxes and cylinders spread like an
# engine's parts), a box (points through its volume), a sphere
# (tessellated by latitude and longitude), a flat disk (points through it,
# in a plane askew to the axes: a section or a gasket's face) and a ring (a
# fine rim round a circle in that plane, every point a corner of the
# hull), 10^5 to 10^7 vertices each.
# Each measurement is a process of its own, one thread; the table gives
# the median CPU time of the runs (the time on its one core, not the time
# it waited for one on a shared machine) and the peak resident memory of
# the process. The answer is checked on every cloud against its definition
# (hull_bench check): "ok" when no point of the file lies farther than the
# bound outside the hull of the extreme points and no extreme point lies
# within the tolerance of the hull of the others, with the farthest and the
# nearest in tolerances; the script fails when one is not. The bound is 2
# tolerances for a file of one chunk; for c chunks, 2 from a chunk's hull,
# 2 from the final one and 2 for each time the gathered hull vertices,
# still more than a chunk on their exact hull, were reduced within the
# tolerance (at most c - 1 times): 2(c + 1) tolerances.
#
#   scripts/bench-hull.sh [--runs N] [--sizes "100000 1000000"] [--kinds "mesh disk"] [--no-build]
#
# Built with g++ at -O2 (RelWithDebInfo) in build-bench/. Not part of CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=3
sizes="100000 1000000 10000000"
kinds="mesh box sphere disk ring"
build=1
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --sizes) sizes="$2"; shift 2 ;;
    --kinds) kinds="$2"; shift 2 ;;
    --no-build) build=0; shift ;;
    *) echo "usage: scripts/bench-hull.sh [--runs N] [--sizes LIST] [--kinds LIST] [--no-build]" >&2; exit 2 ;;
  esac
done

if [ "$build" = 1 ]; then
  echo "bench: building hull_bench (build-bench/, g++ RelWithDebInfo)" >&2
  cmake -S . -B build-bench -G Ninja -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTESSUN_TESTS=OFF -DTESSUN_BENCH=ON >/dev/null
  cmake --build build-bench -j"${BENCH_JOBS:-3}" --target hull_bench >build-bench/bench-build.log 2>&1 ||
    { tail -n 30 build-bench/bench-build.log >&2; echo "bench: the build failed" >&2; exit 2; }
fi
bench=build-bench/hull_bench
[ -x "$bench" ] || { echo "bench: no $bench (run without --no-build)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tessun-hull-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The median of the first field of N runs, with the other fields of the
# median run.
median_run() {
  local i
  for ((i = 0; i < runs; i++)); do "$@"; done | sort -n | awk -v n="$runs" 'NR == int((n + 1) / 2)'
}

printf '%-7s %9s %8s | %10s %9s %8s | %10s %9s | %6s | %s\n' cloud vertices "file MB" "reduce s" extremes "peak MB" \
  "floor s" vertices ratio "answer (farthest, nearest)"
failed=0
for kind in $kinds; do
  for n in $sizes; do
    file="$work/$kind-$n.dat"
    "$bench" make "$kind" "$n" "$file"
    mb=$(du -m "$file" | cut -f1)
    read -r rs rx rm < <(median_run "$bench" reduce "$file" "$n")
    read -r fs fx fm < <(median_run "$bench" floor "$file" "$n")
    ratio=$(awk -v a="$rs" -v b="$fs" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
    answer=$("$bench" check "$file" "$n") || failed=1
    printf '%-7s %9s %8s | %10s %9s %8s | %10s %9s | %6s | %s\n' "$kind" "$n" "$mb" "$rs" "$rx" "$rm" "$fs" "$fx" "$ratio" \
      "$answer"
    rm -f "$file"
  done
done
[ "$failed" = 0 ] || { echo "bench: an answer failed its check" >&2; exit 1; }
