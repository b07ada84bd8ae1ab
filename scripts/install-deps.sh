#!/usr/bin/env bash
# Installs the build and test dependencies with apt-get when they are missing.
set -euo pipefail
need=()
command -v cmake >/dev/null || need+=(cmake)
command -v g++ >/dev/null || need+=(g++)
command -v clang++ >/dev/null || need+=(clang)
# LLVM's linker, which links the sanitized programs several times faster.
command -v ld.lld >/dev/null || need+=(lld)
command -v make >/dev/null || need+=(make)
command -v ninja >/dev/null || need+=(ninja-build)
[ -f /usr/include/nlohmann/json.hpp ] || need+=(nlohmann-json3-dev)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
[ -f /usr/include/gmock/gmock.h ] || need+=(libgmock-dev)
# The xls reader library, through which the host opens workbooks.
[ -f /usr/include/freexl.h ] || need+=(libfreexl-dev)
# Qhull's reentrant library, through which the host computes convex hulls.
[ -f /usr/include/libqhull_r/libqhull_r.h ] || need+=(libqhull-dev)
# libFuzzer's runtime, for the fuzz targets of the sanitizer build.
compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null ||
  need+=(libclang-rt-14-dev)
# A headless browser, in which a test opens the HTML packaging report.
command -v chromium >/dev/null || need+=(chromium)
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq "${need[@]}" >/dev/null
fi
