#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (in-process and end-to-end),
# runs the style-file fuzzer for a minute, then builds again with AddressSanitizer
# and UndefinedBehaviorSanitizer and runs the whole suite once more.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)
# Qt wants a private runtime folder; CI and root shells often have none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
# The sources in the committed format, and clean under the committed clang-tidy checks.
bash scripts/lint.sh build
# The Debian package installed into a clean Debian root, where one can be made.
clean_root=""
if [ -z "${TAVRINEL_CLEAN_ROOT:-}" ] && [ "${TAVRINEL_SKIP_CLEAN_ROOT:-0}" != 1 ]; then
  clean_root=$(bash scripts/clean_root.sh build/clean-root) || clean_root=""
fi
TAVRINEL_CLEAN_ROOT=${TAVRINEL_CLEAN_ROOT:-$clean_root} ctest --test-dir build --output-on-failure -j "$jobs"

# The style-file reader under libFuzzer for a minute, seeded with the shipped styles.
if [ "${TAVRINEL_SKIP_FUZZ:-0}" != 1 ]; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTAVRINEL_FUZZ=ON -DTAVRINEL_TESTS=OFF -DTAVRINEL_BENCH=OFF
  cmake --build build-fuzz --target fuzz_style
  bash fuzz/run.sh build-fuzz 60
fi

if [ "${TAVRINEL_SKIP_SANITIZERS:-0}" != 1 ]; then
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVRINEL_SANITIZE=ON -DTAVRINEL_BENCH=OFF
  cmake --build build-sanitize
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_odr_violation=0"
  export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # A leak report from inside a system library can depend on timing; such a test
  # gets one more run, a real fault fails both.
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs" --repeat until-pass:2
fi
