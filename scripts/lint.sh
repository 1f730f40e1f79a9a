#!/usr/bin/env bash
# Fails when a C++ source is out of the committed format, or when clang-tidy with
# the committed .clang-tidy finds anything in src/. Needs a configured build
# folder for the compile commands (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}"
run-clang-tidy -quiet -p "$build" -j "$(nproc)" "$PWD/src/" >"$build/clang-tidy.log" 2>&1 || {
  grep -E 'warning:|error:' "$build/clang-tidy.log" | sort -u >&2
  echo "clang-tidy found the problems above (full log: $build/clang-tidy.log)" >&2
  exit 1
}
