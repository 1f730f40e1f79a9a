#!/usr/bin/env bash
# bash scripts/fresh_debian.sh [ROOT]
# The README's two commands as a newcomer meets them on a fresh Debian 12: makes a
# minimal Debian 12 root (debootstrap --variant=minbase bookworm) in ROOT (default
# /var/tmp/tavrinel-fresh-debian, made anew each time), clones this checkout's
# committed HEAD to /root/tavrinel in it and, as root there,
#   1. runs `bash scripts/run.sh` with no display: it must fail with the one line
#      that says so, and the program started by hand must say the same;
#   2. runs `xvfb-run bash scripts/run.sh`: the window must appear (screenshot kept);
#   3. runs `bash scripts/test.sh`: it must pass.
# Each step's output goes to ROOT.log, the times and results to ROOT.summary.
# Needs root, debootstrap and the Debian archive; takes long (the packages, three
# builds and every test). Not part of .ci/run. TAVRINEL_JOBS caps the parallel jobs.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "fresh_debian: needs root (debootstrap, chroot)" >&2; exit 1; }
root=${1:-/var/tmp/tavrinel-fresh-debian}
root=$(realpath -m "$root")
mirror=${TAVRINEL_DEBIAN_MIRROR:-http://deb.debian.org/debian}
log=$root.log
summary=$root.summary
commit=$(git -C "$here" rev-parse HEAD)
started=$SECONDS

say() { printf '%s\n' "$*" | tee -a "$summary"; }
elapsed() { local s=$((SECONDS - $1)); printf '%dm%02ds' $((s / 60)) $((s % 60)); }

unmount_all() {
  # Every mount below the root, the deepest first (the tests mount into roots of their own too).
  awk -v root="$root" '$2 == root || index($2, root "/") == 1 { print $2 }' /proc/mounts | sort -r |
    while read -r target; do umount -l "$target" 2>/dev/null || true; done
}
trap unmount_all EXIT

unmount_all
rm -rf "$root"
: >"$log"
: >"$summary"
say "fresh Debian 12 run of tavrinel $commit, $(date -u '+%Y-%m-%d %H:%M UTC'), on $(nproc) cores," \
  "TAVRINEL_JOBS=${TAVRINEL_JOBS:-unset}"

step=$SECONDS
debootstrap --variant=minbase bookworm "$root" "$mirror" >>"$log" 2>&1 ||
  { say "FAIL debootstrap (see $log)"; exit 1; }
say "debootstrap --variant=minbase bookworm: $(elapsed $step), $(du -shx "$root" | cut -f1)"

mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys" && mount --make-rslave "$root/sys"
mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev"
# The new system reaches the network as this machine does: its resolver, and the
# certificate authorities it trusts locally (an egress proxy's, say), which
# ca-certificates adds to the system's list when apt installs it.
cp /etc/resolv.conf "$root/etc/resolv.conf"
if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
  mkdir -p "$root/usr/local/share/ca-certificates"
  cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
fi
git clone --quiet "$here" "$root/root/tavrinel"
git -C "$root/root/tavrinel" checkout --quiet "$commit"
chmod 700 "$root/root"

# As root in the new system, in the clone, with a login's plain environment and no display.
in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 ${TAVRINEL_JOBS:+TAVRINEL_JOBS=$TAVRINEL_JOBS} /bin/bash -c "cd /root/tavrinel && $1"
}

failed=0
# 1. No display: the build is made, then one line says why the window cannot open.
step=$SECONDS
echo "=== bash scripts/run.sh (no display)" >>"$log"
set +e
in_root 'bash scripts/run.sh' >>"$log" 2>"$root.run-stderr"
run_status=$?
set -e
cat "$root.run-stderr" >>"$log"
line=$(tail -n 1 "$root.run-stderr")
if [ "$run_status" -ne 0 ] && [[ $line == *"no display"*xvfb-run* ]] && ! grep -q Reinstalling "$root.run-stderr"; then
  say "run.sh with no display: $(elapsed $step) (packages and build), status $run_status, said: $line"
  say "  the root now holds $(du -shx "$root" | cut -f1), of which $(du -shx "$root/var/cache/apt/archives" | cut -f1)" \
    "downloaded packages"
else
  say "FAIL run.sh with no display: status $run_status, last line: $line"
  failed=1
fi
set +e
said=$(in_root 'build/dist/tavrinel' 2>&1)
program_status=$?
set -e
if [ "$program_status" -ne 0 ] && [ "$(printf '%s\n' "$said" | wc -l)" -eq 1 ] && [[ $said == *"no display"* ]]; then
  say "the program with no display: status $program_status, said: $said"
else
  say "FAIL the program with no display: status $program_status, said: $said"
  failed=1
fi

# 2. Under xvfb-run the window appears.
step=$SECONDS
echo "=== xvfb-run bash scripts/run.sh" >>"$log"
set +e
in_root 'xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "
  bash scripts/run.sh & started=\$!
  for i in \$(seq 120); do xdotool search --onlyvisible --name Tavrinel >/dev/null && break; sleep 1; done
  window=\$(xdotool search --onlyvisible --name Tavrinel | head -n 1)
  sleep 1
  [ -n \"\$window\" ] && import -window root /root/fresh-window.png
  kill \$started; wait \$started
  [ -n \"\$window\" ]"' >>"$log" 2>&1
window_status=$?
set -e
if [ "$window_status" -eq 0 ]; then
  cp "$root/root/fresh-window.png" "$root.window.png"
  say "xvfb-run bash scripts/run.sh: the window appeared ($(elapsed $step)); screenshot $root.window.png"
else
  say "FAIL xvfb-run bash scripts/run.sh: no window (status $window_status)"
  failed=1
fi

# 3. Every test, as the README says.
step=$SECONDS
echo "=== bash scripts/test.sh" >>"$log"
set +e
in_root 'bash scripts/test.sh' >>"$log" 2>&1
test_status=$?
set -e
grep -E '^[0-9]+% tests passed|tests? failed out of|^\s+[0-9]+ - .*\((Failed|Timeout|Subprocess|SEGFAULT|Exception|Not Run)' "$log" |
  sed 's/^/  /' >>"$summary" || true
if [ "$test_status" -eq 0 ]; then
  say "bash scripts/test.sh: passed in $(elapsed $step)"
else
  say "FAIL bash scripts/test.sh: status $test_status after $(elapsed $step)"
  failed=1
fi
say "all: $(elapsed $started); $([ $failed -eq 0 ] && echo passed || echo FAILED)"
exit $failed
