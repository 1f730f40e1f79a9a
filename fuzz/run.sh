#!/usr/bin/env bash
# bash fuzz/run.sh BUILD_DIR SECONDS
# Runs fuzz_style on a corpus seeded from the shipped styles and the regression
# fixtures; the grown corpus stays in BUILD_DIR/fuzz/corpus. Fails on any crash,
# leak, timeout or out-of-memory.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
seconds="${2:-60}"
corpus="$build/fuzz/corpus"
seeds="$build/fuzz/seeds"
mkdir -p "$corpus" "$seeds" "$build/fuzz/findings"
cp -f "$here"/../styles/*.she "$seeds"/ 2>/dev/null || true
[ -d "$here/regressions" ] && cp -f "$here"/regressions/* "$seeds"/ 2>/dev/null || true
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export LSAN_OPTIONS="suppressions=$here/../tests/sanitizer.supp"
"$build/fuzz/fuzz_style" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$build/fuzz/findings/" -print_final_stats=1 \
  "$corpus" "$seeds"
