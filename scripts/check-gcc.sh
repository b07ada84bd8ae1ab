#!/usr/bin/env bash
# Builds every target with g++, the machine's default compiler, in the
# release configuration and under the sanitizers, warnings as errors: the
# compiler CI does not build with (./run.sh and ./test.sh both build with
# clang++), after checking that every source compiles on its own
# (scripts/check-includes.sh). Run before landing a change; it writes
# build-gcc/ and build-gcc-san/ and builds only, it runs no test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
jobs="${JOBS:-$(nproc)}"
JOBS="$jobs" ./scripts/check-includes.sh
cmake -S . -B build-gcc -G Ninja -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSUN_TESTS=ON >/dev/null
cmake --build build-gcc -j"$jobs"
cmake -S . -B build-gcc-san -G Ninja -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DTESSUN_SANITIZE=ON -DTESSUN_TESTS=ON >/dev/null
cmake --build build-gcc-san -j"$jobs"
echo "check-gcc: every target builds warning-free with $(g++ --version | head -n 1)"
