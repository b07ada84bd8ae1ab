#!/usr/bin/env bash
# Installs what is missing, builds tessun and the host shell, and plays a
# session: by default examples/eyellipse.json. When the session saves a
# part, the saved part is listed after the run.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSUN_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target cadhost tessun testwiz >/dev/null
session="${1:-examples/eyellipse.json}"
[ -f "$session" ] || { echo "run.sh: no session file $session" >&2; exit 2; }
shift $(( $# > 0 ? 1 : 0 ))
./build/cadhost run "$session" "$@"
saved=$(sed -n 's/.*"save"[[:space:]]*:[[:space:]]*"\([^"]*\)".*/\1/p' "$session" | head -n 1)
if [ -n "$saved" ] && [ -f "$saved" ]; then
  echo
  ./build/cadhost show "$saved"
fi
