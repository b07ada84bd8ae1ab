#!/usr/bin/env bash
# Installs what is missing, builds the tests with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs them with CTest.
# Debug information is kept to line tables: enough for the sanitizers'
# reports, and much quicker to build. Ninja starts a target's files before
# the libraries it links are linked, which keeps both cores busy.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only \
  -DTESSUN_SANITIZE=ON -DTESSUN_TESTS=ON >/dev/null
cmake --build build-test -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-test --output-on-failure -j"$(nproc)"
