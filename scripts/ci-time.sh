#!/usr/bin/env bash
# Measures what CI pays: ./test.sh from a clean clone of the committed tree,
# on two cores (the smallest machine CI may get), with the packages already
# installed. Prints the wall-clock seconds; a second argument of "keep"
# leaves the clone behind for a look. The longest tests follow the total
# (CI_TIME_TOP of them, 20 unless set).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
clone=$(mktemp -d)
trap '[ "${1:-}" = keep ] || rm -rf "$clone"' EXIT
git clone -q . "$clone/tessun"
cores=0,1
start=$(date +%s)
(cd "$clone/tessun" && taskset -c "$cores" ./test.sh) > "$clone/test.log" 2>&1 || {
  tail -n 30 "$clone/test.log"
  echo "ci-time: ./test.sh failed" >&2
  exit 1
}
end=$(date +%s)
tail -n 3 "$clone/test.log"
# The longest tests, as CTest timed them.
echo "ci-time: the longest tests (seconds):"
grep -E 'Test +#[0-9]+: ' "$clone/test.log" | sed -E 's/.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec.*/\2 \1/' |
  sort -rn | awk -v top="${CI_TIME_TOP:-20}" 'NR <= top { printf "  %8.1f  %s\n", $1, $2 }'
secs=$((end - start))
printf 'ci-time: ./test.sh from a clean clone on 2 cores: %d s (%d min %02d s)\n' "$secs" $((secs / 60)) $((secs % 60))
