#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (in-process and end-to-end),
# runs the style-file fuzzer for a minute, then builds again with AddressSanitizer
# and UndefinedBehaviorSanitizer and runs the whole suite once more.
# TAVRINEL_JOBS caps the parallel jobs of the builds and test runs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=${TAVRINEL_JOBS:-$(nproc)}
export TAVRINEL_JOBS=$jobs
# Qt wants a private runtime folder; CI and root shells often have none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
# The sources in the committed format, and clean under the committed clang-tidy checks.
bash scripts/lint.sh build
# The Debian package installed into a clean Debian root, where one can be made: made
# once per machine and kept outside the checkout (scripts/clean_root.sh), it serves
# both passes below.
if [ -z "${TAVRINEL_CLEAN_ROOT:-}" ] && [ "${TAVRINEL_SKIP_CLEAN_ROOT:-0}" != 1 ]; then
  TAVRINEL_CLEAN_ROOT=$(bash scripts/clean_root.sh) || TAVRINEL_CLEAN_ROOT=""
fi
export TAVRINEL_CLEAN_ROOT=${TAVRINEL_CLEAN_ROOT:-}
ctest --test-dir build --output-on-failure -j "$jobs"

# The style-file reader under libFuzzer for a minute, seeded with the shipped styles.
if [ "${TAVRINEL_SKIP_FUZZ:-0}" != 1 ]; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTAVRINEL_FUZZ=ON -DTAVRINEL_TESTS=OFF -DTAVRINEL_BENCH=OFF
  cmake --build build-fuzz --target fuzz_style -j "$jobs"
  bash fuzz/run.sh build-fuzz 60
fi

if [ "${TAVRINEL_SKIP_SANITIZERS:-0}" != 1 ]; then
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVRINEL_SANITIZE=ON -DTAVRINEL_BENCH=OFF
  cmake --build build-sanitize -j "$jobs"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_odr_violation=0"
  # Tests that run the program as another user or in another root copy the file it names.
  export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
fi
