#!/usr/bin/env bash
# Times whole cadhost runs: every example session, a generated session of
# many seat-belt creates and a generated workbook import of many occupants
# at a few sizes (to show that time and memory grow linearly), and the
# example workbook import from its .xls file beside the same import from CSV
# files. Each run is a process of its own (build/cadhost, the release build
# run.sh makes); the table gives the median wall time and the median peak
# resident memory of the runs (/usr/bin/time) beside the 25 ms goal.
#
#   scripts/bench-sessions.sh [--runs N] [--no-build] [--quick]
#
# --quick plays only the smallest generated sizes. Not part of CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs=5
build=1
quick=0
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --no-build) build=0; shift ;;
    --quick) quick=1; shift ;;
    *) echo "usage: scripts/bench-sessions.sh [--runs N] [--no-build] [--quick]" >&2; exit 2 ;;
  esac
done

if [ "$build" = 1 ]; then
  echo "bench: building the release shell and plug-in (build/)" >&2
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSUN_TESTS=OFF >/dev/null
  cmake --build build -j"${BENCH_JOBS:-2}" --target cadhost tessun testwiz >build/bench-build.log 2>&1 ||
    { tail -n 30 build/bench-build.log >&2; echo "bench: the build failed" >&2; exit 2; }
fi
[ -x build/cadhost ] || { echo "bench: no build/cadhost (run without --no-build)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tessun-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

python3 - "$root" "$work" "$runs" "$quick" <<'PY'
import copy, csv, json, os, shutil, statistics, subprocess, sys, time

root, work, runs, quick = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4] == "1"
cadhost = os.path.join(root, "build", "cadhost")
examples = os.path.join(root, "examples")
GOAL_MS = 25.0


def play(session):
    """One run of a session in a fresh folder: (seconds, peak KiB, status).
    The peak comes from /usr/bin/time, a small process that starts cadhost:
    a child forked from this Python process would count Python's own pages."""
    folder = os.path.join(work, "run")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    peak_file = os.path.join(work, "peak.txt")
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        status = subprocess.call(["/usr/bin/time", "-o", peak_file, "-f", "%M", cadhost, "run", session],
                                 cwd=folder, stdout=null, stderr=null)
        seconds = time.perf_counter() - start
    with open(peak_file) as f:
        peak = int(f.read().split()[-1])
    return seconds, peak, status


rows = []


def bench(name, session, size=""):
    times, peaks, statuses = [], [], set()
    for _ in range(runs):
        seconds, peak, status = play(session)
        times.append(seconds)
        peaks.append(peak)
        statuses.add(status)
    ms = statistics.median(times) * 1000.0
    rows.append((name, str(size), ms, statistics.median(peaks) / 1024.0,
                 "ok" if statuses == {0} else "exit " + ",".join(str(s) for s in sorted(statuses))))
    print("bench: %-40s %8.1f ms" % (name + (" " + str(size) if size else ""), ms), file=sys.stderr)


def write(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=2)
    return path


# Every example session, as written.
for leaf in sorted(os.listdir(examples)):
    if leaf.endswith(".json"):
        bench(leaf[:-5], os.path.join(examples, leaf))

# Many creates: the seat-belt anchorage wizard's first run, repeated.
seatbelt = json.load(open(os.path.join(examples, "seatbelt-anchorage.json")))
create = seatbelt["run"][0]
for n in ([125] if quick else [125, 250, 500]):
    doc = {"part": {"units": "mm"}, "run": [copy.deepcopy(create) for _ in range(n)]}
    bench("seat-belt creates", write(os.path.join(work, "creates-%d.json" % n), doc), n)

# A workbook of many occupants (a folder of one CSV file per worksheet):
# the two-row workbook's vehicle sheet with the layout widened, and one
# occupant sheet per seat (the driver's sheet, then the passenger's for every
# other seat) with its own row and position.
two_row = os.path.join(root, "tests", "packaging", "workbooks", "two-row")


def sheet(leaf):
    with open(os.path.join(two_row, leaf + ".csv"), newline="") as f:
        return list(csv.reader(f))


def put(rows_, key, value):
    for r in rows_:
        if r and r[0] == key:
            r[1:] = [str(value), str(value)]
            return
    rows_.append([key, str(value), str(value)])


def workbook(occupants):
    folder = os.path.join(work, "book-%d" % occupants)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    positions = 5
    rows_needed = (occupants + positions - 1) // positions
    names = []
    for k in range(occupants):
        r, p = divmod(k, positions)
        rows_ = sheet("Driver" if k == 0 else "Front Passenger")
        put(rows_, "Layout_row", r)
        put(rows_, "Layout_pos", p)
        name = "Driver" if k == 0 else "Seat %d-%d" % (r + 1, p + 1)
        names.append(name)
        with open(os.path.join(folder, name + ".csv"), "w", newline="") as f:
            csv.writer(f, lineterminator="\n").writerows(rows_)
    main = sheet("Basic Vehicle Dimension")
    put(main, "row_count", rows_needed)
    put(main, "row_pos", positions)
    for r in main:
        if r and r[0] == "valid_occ":
            r[1:] = [", ".join(names), ""]
    with open(os.path.join(folder, "Basic Vehicle Dimension.csv"), "w", newline="") as f:
        csv.writer(f, lineterminator="\n").writerows(main)
    return folder


def import_session(book, leaf, inputs=None):
    doc = json.load(open(os.path.join(examples, "vehicle-import.json")))
    doc.pop("expect_part", None)
    doc.pop("description", None)
    doc.pop("save", None)
    if inputs is None:
        doc.pop("inputs", None)
    else:
        doc["inputs"] = inputs
    answers = doc["run"][0]["answers"]
    answers[1]["set"]["Spreadsheet Name"] = book
    answers[2].pop("expect", None)
    return write(os.path.join(work, leaf), doc)


for n in ([10] if quick else [10, 20, 40]):
    bench("workbook import (CSV)", import_session(workbook(n), "import-%d.json" % n), n)

# The example's import from its .xls file, and the same workbook as CSV files.
bench("two-row import (.xls)",
      import_session("two-row-vehicle.xls", "import-xls.json", [os.path.join(examples, "workbooks", "two-row-vehicle.xls")]))
bench("two-row import (CSV)", import_session(two_row, "import-csv.json"))

print("| session | size | median wall (ms) | goal 25 ms | median peak RSS (MiB) | result |")
print("|---|---:|---:|---|---:|---|")
for name, size, ms, mib, result in rows:
    goal = "met" if ms <= GOAL_MS else "%.1fx" % (ms / GOAL_MS)
    print("| %s | %s | %.1f | %s | %.1f | %s |" % (name, size, ms, goal, mib, result))
PY
