#!/usr/bin/env bash
# Plays the whole fault sweep (tests/sweep): every fault point of every
# example session, in both passes (auto and throw), every shard of each
# session side by side on all cores. CI plays one shard in eight of the
# auto pass, at most 64 points a shard, so a finding in the rest shows only
# here. Run it before landing a change to a tool's failure paths or to an
# example, as scripts/check-gcc.sh is run.
#
# It builds the sweep's program with clang++ (the compiler CI builds with)
# in the release configuration, without the sanitizers (so without the
# leak check, which ./test.sh's sweep keeps for the share CI plays), in
# build-sweep/, and prints, per
# session and pass, the points, how many are clean (and of them how many
# recovered) and the findings, then every finding's line. It exits 1 on any
# finding (a point listed in tests/sweep/known_faults.txt counts too) or
# any sweep test that fails, 2 when the build fails.
#
#   JOBS=N scripts/check-sweep.sh     # N processes at once (default: nproc)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
jobs="${JOBS:-$(nproc)}"
build=build-sweep
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release -DTESSUN_SANITIZE=OFF \
  -DTESSUN_TESTS=ON -DTESSUN_SWEEP_FULL=ON -DTESSUN_SWEEP_MODE=auto,throw >/dev/null
echo "check-sweep: building $build/ (the first build takes a few minutes)" >&2
if ! cmake --build "$build" -j"$jobs" --target test_sweep >"$build/build.log" 2>&1; then
  tail -n 30 "$build/build.log" >&2
  echo "check-sweep: the build failed ($build/build.log has its whole output)" >&2
  exit 2
fi
echo "check-sweep: sweeping every shard of every example, $jobs at a time" >&2
log="$build/sweep.log"
start=$(date +%s)
status=0
ctest --test-dir "$build" -R '^sweep\.' -j"$jobs" -V >"$log" 2>&1 || status=$?
echo "check-sweep: swept in $(( $(date +%s) - start )) s; $log has every test's output" >&2

python3 - "$log" "$status" <<'PY'
import re, sys
from collections import defaultdict

log, status = sys.argv[1], int(sys.argv[2])
names = {}                     # CTest's test number -> test name
output = defaultdict(list)     # test number -> its output lines
results = {}                   # test name -> Passed / Failed / ...
for line in open(log, errors="replace"):
    line = line.rstrip("\n")
    m = re.match(r"\s*Start\s+(\d+): (\S+)", line)
    if m:
        names[m.group(1)] = m.group(2)
        continue
    m = re.match(r"\s*\d+/\d+ Test\s+#(\d+): (\S+) \.*\**\s*(\S.*?)\s+[\d.]+ sec", line)
    if m:
        results[m.group(2)] = m.group(3)
        continue
    m = re.match(r"(\d+): (.*)", line)
    if m:
        output[m.group(1)].append(m.group(2))

summary = re.compile(r"sweep (\S+), (\w+) pass \(shard (\d+) of (\d+)\): (\d+) points, (\d+) swept here, "
                     r"(\d+) clean \((\d+) recovered\), (\d+) listed")
# (session, pass) -> points, swept, clean, recovered, listed, shards seen
table = defaultdict(lambda: {"points": 0, "swept": 0, "clean": 0, "recovered": 0, "listed": 0, "shards": set(),
                             "of": 0})
findings, failed = [], []
for number, lines in output.items():
    name = names.get(number, "test " + number)
    found = len(findings)
    for i, line in enumerate(lines):
        m = summary.match(line)
        if m:
            row = table[(m.group(1), m.group(2))]
            row["points"] = int(m.group(5))
            row["of"] = int(m.group(4))
            row["shards"].add(int(m.group(3)))
            for key, group in (("swept", 6), ("clean", 7), ("recovered", 8), ("listed", 9)):
                row[key] += int(m.group(group))
        # The sweep's own lines for what it found: those it fails on (a
        # finding not listed, after "lines for known_faults.txt") and those
        # it tolerates (after "known faults tolerated").
        if "that do not fail cleanly" in line or line.startswith("known faults tolerated"):
            for more in lines[i + 1:]:
                if not more.strip() or more.startswith(("Expected", "Which is", "  Actual", "Value of", "[", "sweep ")):
                    break
                findings.append(more.strip())
    # A test that failed on its findings alone is told by them; another
    # failure (a session that does not play as written, a crash of the
    # sweep itself) shows the end of its output.
    if results.get(name, "Passed") != "Passed":
        failed.append((name, results[name], [] if len(findings) > found else lines))

total = defaultdict(lambda: [0, 0, 0, 0])
sessions = sorted({s for s, _ in table})
width = max([len(s) for s in sessions] + [7])
print(f"{'session':<{width}}  {'pass':<5} {'points':>7} {'clean':>7} {'recovered':>9} {'findings':>8}")
for session in sessions:
    for mode in ("auto", "throw"):
        row = table.get((session, mode))
        if row is None:
            continue
        bad = row["swept"] - row["clean"] + row["listed"]
        missing = row["swept"] != row["points"] or len(row["shards"]) != row["of"]
        note = "  (not every shard reported)" if missing else ""
        print(f"{session:<{width}}  {mode:<5} {row['points']:>7} {row['clean']:>7} {row['recovered']:>9} {bad:>8}{note}")
        t = total[mode]
        t[0] += row["points"]; t[1] += row["clean"]; t[2] += row["recovered"]; t[3] += bad
        if missing:
            failed.append((session + " " + mode, "not every shard reported its points", []))
for mode, (points, clean, recovered, bad) in sorted(total.items()):
    print(f"{'all ' + str(len(sessions)) + ' sessions':<{width}}  {mode:<5} {points:>7} {clean:>7} {recovered:>9} {bad:>8}")

if findings:
    print("\nfindings (SESSION CALL NTH what was wrong):")
    for f in dict.fromkeys(findings):
        print("  " + f)
if failed:
    print("\nfailing tests:")
for name, result, lines in failed:
    print(f"  {name}: {result}")
    for line in lines[-40:]:
        print("    " + line)
if not table:
    print("check-sweep: no sweep test reported (see the log)")
bad = sum(t[3] for t in total.values())
if bad or failed or status or not table:
    print(f"\ncheck-sweep: {bad} finding(s), {len(failed)} failing test(s)")
    sys.exit(1)
print("\ncheck-sweep: every point of every example is clean or recovered")
PY
