#!/usr/bin/env bash
# Installs what is missing, builds tessun and the host shell, and plays a
# session: by default examples/eyellipse.json. The session plays in
# build/run, where what it writes (saved parts, definition files, copied
# workbooks) lands; when it saves a part, the saved part is listed after
# the run. It builds with clang++, the compiler ./test.sh and CI build
# with, so that what CI passes is what this script builds.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
echo "run.sh: configuring and building (the first build takes a few minutes)" >&2
cmake -S . -B build -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSUN_TESTS=OFF >/dev/null
# The build's progress lines show; the whole output is kept for a failure.
set +o pipefail
cmake --build build -j"$(nproc)" --target cadhost tessun testwiz 2>&1 | tee build/build.log |
  grep --line-buffered -E '^\[ *[0-9]+%\]' >&2
status=${PIPESTATUS[0]}
set -o pipefail
if [ "$status" -ne 0 ]; then
  tail -n 30 build/build.log >&2
  echo "run.sh: the build failed (build/build.log has its whole output)" >&2
  exit 2
fi
session="${1:-examples/eyellipse.json}"
[ -f "$session" ] || { echo "run.sh: no session file $session" >&2; exit 2; }
session="$(cd "$(dirname "$session")" && pwd)/$(basename "$session")"
shift $(( $# > 0 ? 1 : 0 ))
mkdir -p build/run
cd build/run
../cadhost run "$session" "$@"
saved=$(sed -n 's/.*"save"[[:space:]]*:[[:space:]]*"\([^"]*\)".*/\1/p' "$session" | head -n 1)
if [ -n "$saved" ] && [ -f "$saved" ]; then
  echo
  ../cadhost show "$saved"
fi
