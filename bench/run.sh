#!/usr/bin/env bash
# Builds in Release into build-bench/ and runs every benchmark, printing the figures:
# the in-process Google Benchmark programs (offscreen), then the real program in
# Xvfb (start-up and peak memory beside a minimal Qt window; processor time per
# pointer move and during a series of captures), then the command line beside an
# ImageMagick command and batches with one job and with every core.
#
#   bash bench/run.sh            # everything
#   RUNS=40 MOVES=5000 CAPTURES=30 ROWS=10000 bash bench/run.sh
# Each Google Benchmark figure is the median of five repetitions (the full
# results, with spread, go to build-bench/results/*.json); any arguments go to
# those programs as well (e.g. --benchmark_filter=capture).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=build-bench

echo "== machine"
echo "nproc: $(nproc)"
lscpu | sed -n 's/^Model name: *//p' | sed 's/^/cpu: /'
free -h | awk '/^Mem:/ { print "memory: " $2 }'
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "commit: $(git rev-parse --short HEAD 2>/dev/null || echo unknown)"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVRINEL_TESTS=OFF -DTAVRINEL_BENCH=ON >/dev/null
cmake --build "$build"

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
mkdir -p "$build/results"
for program in bench_capture bench_style bench_colour bench_export bench_shadow; do
  echo "== $program (offscreen)"
  "$build/$program" --benchmark_min_time=0.3 --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$PWD/$build/results/$program.json" --benchmark_out_format=json "$@" |
    grep -Ev '_(mean|stddev|cv) '
done
unset QT_QPA_PLATFORM

echo "== start-up and peak memory (Xvfb)"
/usr/bin/python3 bench/startup.py "$build" "${RUNS:-20}"
echo "== pointer moves and captures (Xvfb)"
/usr/bin/python3 bench/interaction.py "$build" "${MOVES:-2000}" "${CAPTURES:-20}"
echo "== command line against ImageMagick, and batches (offscreen)"
/usr/bin/python3 bench/command_line.py "$build" "${ROWS:-10000}" "${RUNS:-20}"
