#!/usr/bin/env bash
# Fails when a source of src/ includes a header of a folder above its own, when a
# C++ source is out of the committed format, or when clang-tidy with the committed
# .clang-tidy finds anything in src/. Needs a configured build folder for the
# compile commands (default: build). Works in a git checkout and in an unpacked
# source archive alike.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

# The C++ sources: git's list in a checkout, otherwise every one under the
# source folders (build folders, which hold generated sources, left out).
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; then
  mapfile -t sources < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t sources < <(find . -mindepth 1 \( -path './build*' -o -path './.*' -o -name node_modules \) -prune \
    -o -type f \( -name '*.cpp' -o -name '*.h' \) -printf '%P\n' | LC_ALL=C sort)
fi
if [ ${#sources[@]} -eq 0 ] || [ ! -d src ]; then
  echo "lint: no C++ sources found under $PWD: nothing would be checked" >&2
  exit 1
fi

# Layers point one way: app/ on top, then the handler folders, then render/ and
# ui/ side by side (neither includes the other), then platform/. An include of
# one's own folder or of a lower one is fine; quoted includes without a folder
# are the including file's neighbours.
layers='app=4 capture=3 preview=3 style=3 cli=3 render=2 ui=2 platform=1'
wrong=$(printf '%s\n' "${sources[@]}" | grep '^src/' | tr '\n' '\0' | xargs -0 -r grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
  awk -v layers="$layers" '
    BEGIN {
      n = split(layers, pairs, " "); for (i = 1; i <= n; i++) { split(pairs[i], kv, "="); level[kv[1]] = kv[2] }
    }
    {
      split($0, at, ":"); file = at[1]; line = at[2]
      split(file, parts, "/"); own = parts[2]
      included = $0; sub(/^[^"]*"/, "", included); sub(/".*$/, "", included)
      if (index(included, "/") == 0) next
      split(included, target, "/"); folder = target[1]
      if (!(own in level) || !(folder in level) || folder == own) next
      if (level[folder] > level[own])
        printf "%s:%s: includes %s of %s/, a folder above %s/\n", file, line, included, folder, own
      else if (level[folder] == level[own] && level[own] == 2)
        printf "%s:%s: includes %s: %s/ and %s/ stand side by side and include neither each other\n", file, line, included, own, folder
    }')
if [ -n "$wrong" ]; then
  printf '%s\n' "$wrong" >&2
  echo "lint: the includes above point up the layers (app/ > capture/ preview/ style/ cli/ > render/ | ui/ > platform/)" >&2
  exit 1
fi

# Standard input is never a terminal clang-format could wait on.
clang-format --dry-run --Werror "${sources[@]}" </dev/null
if [ ! -f "$build/compile_commands.json" ]; then
  echo "lint: $build/compile_commands.json is missing: configure the build folder first (cmake -S . -B $build)" >&2
  exit 1
fi
run-clang-tidy -quiet -p "$build" -j "${TAVRINEL_JOBS:-$(nproc)}" "$PWD/src/" >"$build/clang-tidy.log" 2>&1 </dev/null || {
  grep -E 'warning:|error:' "$build/clang-tidy.log" | sort -u >&2
  echo "clang-tidy found the problems above (full log: $build/clang-tidy.log)" >&2
  exit 1
}
