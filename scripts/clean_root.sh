#!/usr/bin/env bash
# Makes, once, a clean Debian 12 root for the package test that installs the .deb
# with apt (tests/e2e/test_package_clean_root.py), and prints its path. Needs root,
# debootstrap and the Debian archive; otherwise it fails and that test skips.
set -euo pipefail
dir=${1:-build/clean-root}
[ "$(id -u)" -eq 0 ] || exit 1
if [ ! -f "$dir/.made" ]; then
  rm -rf "$dir"
  mkdir -p "$(dirname "$dir")"
  debootstrap --variant=minbase bookworm "$dir" >"$dir.log" 2>&1 || { echo "debootstrap failed: $dir.log" >&2; exit 1; }
  touch "$dir/.made"
fi
cd "$dir" && pwd
