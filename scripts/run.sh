#!/usr/bin/env bash
# Installs what is missing, builds the program into build/dist and starts it.
# The window needs a display (an X11 or Wayland session, or xvfb-run); without
# one the build is still made, this says so and fails, and the command line works.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=${TAVRINEL_JOBS:-$(nproc)}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
cmake --install build --prefix build/dist

# The program would say the same line, after the build, as its first words.
display_named() {
  local platform
  IFS=';' read -ra platforms <<<"${QT_QPA_PLATFORM:-xcb;wayland}"
  for platform in "${platforms[@]}"; do
    case ${platform%%:*} in
      xcb) [ -n "${DISPLAY:-}" ] && return 0 ;;
      wayland*) [ -n "${WAYLAND_DISPLAY:-}" ] || [ -e "${XDG_RUNTIME_DIR:-/nonexistent}/wayland-0" ] && return 0 ;;
      *) return 0 ;;
    esac
  done
  return 1
}
if ! display_named; then
  shown() { if [ -n "${!1:-}" ]; then echo "$1=${!1}"; else echo "$1 unset"; fi; }
  echo "run.sh: build/dist/tavrinel is built, but there is no display to open its window on" \
    "($(shown DISPLAY), $(shown WAYLAND_DISPLAY)): it needs an X11 or Wayland session," \
    "or xvfb-run (xvfb-run bash scripts/run.sh); 'build/dist/tavrinel render' and 'batch' work without one" >&2
  exit 1
fi
exec build/dist/tavrinel
