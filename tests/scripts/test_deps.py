"""scripts/deps.sh against a stand-in dpkg-query and apt-get: what counts as
installed, what is installed, and what a user without root or sudo is told."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

SOURCE = os.environ.get("TAVRINEL_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
DEPS = os.path.join(SOURCE, "scripts", "deps.sh")

FAKE_DPKG_QUERY = """#!/bin/sh
cat "$FAKE/status"
"""
# Records each call; "update" fails with apt's lock message while FAKE/locked-updates counts down.
FAKE_APT_GET = """#!/bin/sh
echo "$*" >>"$FAKE/apt-calls"
case " $* " in
  *" update "*)
    n=$(cat "$FAKE/locked-updates" 2>/dev/null || echo 0)
    if [ "$n" -gt 0 ]; then
      echo $((n - 1)) >"$FAKE/locked-updates"
      echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 1 (apt-get)" >&2
      exit 100
    fi ;;
esac
"""


def packages():
    listed = subprocess.run(["bash", "-c", 'eval "$(sed -n "/^packages=(/,/^)/p" "$1")"; printf "%s\\n" "${packages[@]}"',
                             "-", DEPS], capture_output=True, text=True, check=True).stdout.split()
    assert "git" in listed and "npm" in listed
    return listed


class Deps(unittest.TestCase):
    def fake(self, status_lines, locked_updates=0):
        folder = tempfile.mkdtemp(prefix="tavrinel-deps-")
        self.addCleanup(shutil.rmtree, folder)
        os.chmod(folder, 0o755)
        bin_dir = os.path.join(folder, "bin")
        os.mkdir(bin_dir)
        for name, text in (("dpkg-query", FAKE_DPKG_QUERY), ("apt-get", FAKE_APT_GET)):
            with open(os.path.join(bin_dir, name), "w") as f:
                f.write(text)
            os.chmod(os.path.join(bin_dir, name), 0o755)
        with open(os.path.join(folder, "status"), "w") as f:
            f.write("\n".join(status_lines) + "\n")
        with open(os.path.join(folder, "locked-updates"), "w") as f:
            f.write(str(locked_updates))
        return folder

    def deps(self, folder, as_nobody=False):
        # Only the stand-ins and the basic tools: no sudo anywhere on this PATH.
        tools = os.path.join(folder, "tools")
        os.mkdir(tools)
        for tool in ("bash", "env", "awk", "tr", "id", "sleep", "cat"):
            os.symlink(shutil.which(tool), os.path.join(tools, tool))
        env = {"PATH": os.path.join(folder, "bin") + ":" + tools, "FAKE": folder}
        # A copy another user can read: the checkout may be private to its owner.
        deps = shutil.copy(DEPS, os.path.join(folder, "deps.sh"))
        command = [shutil.which("bash"), deps]
        if as_nobody:
            command = [shutil.which("setpriv"), "--reuid=65534", "--regid=65534", "--clear-groups", "--"] + command
        result = subprocess.run(command, env=env, capture_output=True, text=True, timeout=120)
        calls = os.path.join(folder, "apt-calls")
        return result, open(calls).read().splitlines() if os.path.exists(calls) else []

    def test_installed_in_any_configured_state_or_provided_counts(self):
        lines = ["installed %s " % p for p in packages() if p not in ("git", "npm", "cmake")]
        lines += ["triggers-pending git ", "triggers-awaited cmake ", "installed nodejs nodejs-dev, npm (= 9.2.0)"]
        result, calls = self.deps(self.fake(lines))
        self.assertEqual((result.returncode, calls), (0, []), result.stderr)

    def test_a_missing_package_is_installed_after_waiting_out_the_lists_lock(self):
        if os.geteuid() != 0:
            self.skipTest("installs directly only as root")
        lines = ["installed %s " % p for p in packages() if p != "git"] + ["half-configured git "]
        result, calls = self.deps(self.fake(lines, locked_updates=1))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(len(calls), 3, calls)
        self.assertTrue(all("DPkg::Lock::Timeout=600" in call for call in calls), calls)
        self.assertTrue(calls[-1].endswith("install -y -qq --no-install-recommends git"), calls)

    def test_without_root_or_sudo_it_names_the_missing_and_the_command(self):
        if os.geteuid() != 0:
            self.skipTest("needs root to become another user")
        lines = ["installed %s " % p for p in packages() if p not in ("git", "fonts-dejavu-extra")]
        result, calls = self.deps(self.fake(lines), as_nobody=True)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(calls, [])
        self.assertIn("Missing Debian packages: git fonts-dejavu-extra", result.stderr)
        self.assertRegex(result.stderr, re.escape("apt-get install -y --no-install-recommends git fonts-dejavu-extra"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
