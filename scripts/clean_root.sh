#!/usr/bin/env bash
# Makes, once per machine, a clean Debian 12 root for the package test that installs
# the .deb with apt (tests/e2e/test_package_clean_root.py), and prints its path.
# The root is kept outside any checkout, in TAVRINEL_CACHE (default
# /var/cache/tavrinel), under a name made of what it holds (suite, variant, mirror),
# so every clone and build folder on the machine finds the same one; the test lays
# a throwaway layer over it and leaves it as it was made. An explicit folder as the
# first argument is used instead. Needs root, debootstrap and the Debian archive;
# otherwise it fails and that test skips.
set -euo pipefail
[ "$(id -u)" -eq 0 ] || { echo "clean_root: needs root" >&2; exit 1; }
suite=bookworm
variant=minbase
mirror=${TAVRINEL_DEBIAN_MIRROR:-http://deb.debian.org/debian}
key=$(printf '%s %s %s\n' "$suite" "$variant" "$mirror" | sha256sum | cut -c1-12)
cache=${TAVRINEL_CACHE:-/var/cache/tavrinel}
dir=${1:-$cache/clean-root-$suite-$variant-$key}
mkdir -p "$(dirname "$dir")"
# Two runs at once make it once: the second waits for the first.
exec 9>"$dir.lock"
flock 9
if [ ! -f "$dir/.made" ]; then
  rm -rf "$dir"
  debootstrap --variant="$variant" "$suite" "$dir" "$mirror" >"$dir.log" 2>&1 || {
    echo "clean_root: debootstrap failed, see $dir.log" >&2
    rm -rf "$dir"
    exit 1
  }
  touch "$dir/.made"
fi
cd "$dir" && pwd
