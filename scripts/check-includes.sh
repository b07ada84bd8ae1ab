#!/usr/bin/env bash
# Compiles every source of the host, the shell and the plug-in on its own
# with g++ (syntax only, warnings as errors). The builds compile files in
# unity units and with a precompiled header, where a file can lean on what
# another file of its unit included; a different grouping, or a build
# without them, then fails. Here each file must include what it uses.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
git ls-files '*.cpp' | grep -Ev '^(tests|fuzz|bench)/' |
  xargs -P "$jobs" -I{} sh -c 'g++ -std=c++17 -fsyntax-only -Wall -Wextra -Werror -I. \
    -DJSON_HAS_FILESYSTEM=0 -DJSON_HAS_EXPERIMENTAL_FILESYSTEM=0 -DTESSUN_DEFAULT_PLUGIN=\"libtessun.so\" \
    $(pkg-config --cflags qhull_r 2>/dev/null) {} >/dev/null 2>&1 || echo {}' >"$log"
if [ -s "$log" ]; then
  echo "check-includes: these sources do not compile on their own:" >&2
  sed 's/^/  /' "$log" >&2
  exit 1
fi
echo "check-includes: every source compiles on its own"
