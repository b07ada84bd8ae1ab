#!/usr/bin/env bash
# Installs what is missing, builds tessun and the host shell, and plays a
# session (by default the newest example; test-wizard sessions under
# tests/sessions/ too).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSUN_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target cadhost tessun testwiz >/dev/null
session="${1:-}"
if [ -z "$session" ]; then
  session=$(ls -t examples/*.json 2>/dev/null | head -n 1 || true)
  [ -n "$session" ] || { echo "run.sh: no session given and no example in examples/" >&2; exit 2; }
fi
shift $(( $# > 0 ? 1 : 0 ))
exec ./build/cadhost run "$session" "$@"
