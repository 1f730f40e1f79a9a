"""The Debian package on a clean Debian 12: installed with apt into a root made
by debootstrap, started from the PATH by a user who cannot write into
/opt/tavrinel, and purged again.

Runs only as root and only where TAVRINEL_CLEAN_ROOT names such a root, made by
    debootstrap --variant=minbase bookworm DIR http://deb.debian.org/debian
(apt inside it needs the network). Otherwise it skips."""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

from harness import ARTIFACTS, INSTALL, TITLE, Xvfb, main
from test_package import BUILTIN, pack, read

ROOT = os.environ.get("TAVRINEL_CLEAN_ROOT", "")
USER = "65534"  # nobody


def in_root(*command, check=True, timeout=900):
    env = {"PATH": "/usr/sbin:/usr/bin:/sbin:/bin", "DEBIAN_FRONTEND": "noninteractive", "LC_ALL": "C.UTF-8"}
    return subprocess.run(["chroot", ROOT, *command], env=env, capture_output=True, text=True, check=check,
                          timeout=timeout)


@unittest.skipUnless(ROOT and os.path.isfile(os.path.join(ROOT, "etc/debian_version")) and os.geteuid() == 0,
                     "needs root and TAVRINEL_CLEAN_ROOT, a Debian 12 root made by debootstrap")
class CleanRoot(unittest.TestCase):
    def test_installs_starts_from_the_path_and_purges(self):
        deb = pack(self, "DEB")
        shutil.copy(deb, os.path.join(ROOT, "tmp", "tavrinel.deb"))
        self.addCleanup(lambda: os.path.exists(os.path.join(ROOT, "tmp/tavrinel.deb"))
                        and os.remove(os.path.join(ROOT, "tmp/tavrinel.deb")))
        in_root("apt-get", "update", "-qq")
        installed = in_root("apt-get", "install", "-y", "-qq", "--no-install-recommends", "/tmp/tavrinel.deb",
                            check=False)
        self.addCleanup(in_root, "apt-get", "purge", "-y", "-qq", "tavrinel", check=False)
        self.assertEqual(installed.returncode, 0, installed.stdout + installed.stderr)
        self.assertEqual(in_root("dpkg-query", "-W", "-f=${Status}", "tavrinel").stdout, "install ok installed")

        # The program finds its folder through /proc/self/exe.
        proc = os.path.join(ROOT, "proc")
        subprocess.run(["mount", "-t", "proc", "proc", proc], check=True)
        self.addCleanup(subprocess.run, ["umount", "-l", proc])
        x = Xvfb()
        self.addCleanup(x.stop)
        log = tempfile.TemporaryFile()
        self.addCleanup(log.close)
        # The X server's abstract socket reaches into the root without a mount.
        program = subprocess.Popen(
            ["chroot", "--userspec=%s:%s" % (USER, USER), ROOT, "/usr/bin/env", "-i", "DISPLAY=" + x.display,
             "HOME=/tmp", "LC_ALL=C.UTF-8", "QT_QPA_PLATFORM=xcb", "PATH=/usr/bin:/bin", "tavrinel"],
            stdout=log, stderr=subprocess.STDOUT)
        self.addCleanup(lambda: program.poll() is None and (program.kill(), program.wait()))
        said = lambda: (log.seek(0), log.read().decode(errors="replace"))[1]
        env = dict(os.environ, DISPLAY=x.display)
        xdotool = lambda *args: subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True).stdout
        window = ""
        deadline = time.monotonic() + 30
        while not window and time.monotonic() < deadline and program.poll() is None:
            window = xdotool("search", "--onlyvisible", "--name", TITLE).split("\n")[0]
            time.sleep(0.2)
        self.assertTrue(window, "no window; the program said:\n" + said())
        time.sleep(1)
        self.assertEqual(xdotool("search", "--onlyvisible", "--name", "错误"), "")
        os.makedirs(ARTIFACTS, exist_ok=True)
        subprocess.run(["import", "-display", x.display, "-window", "root",
                        os.path.join(ARTIFACTS, "package-clean-root.png")], env=env, check=False, timeout=30)
        # The style folder is not the user's: its built-in style is the packaged one, untouched.
        self.assertEqual(read(os.path.join(ROOT, "opt/tavrinel/yangshi/052.jpg")), read(BUILTIN))
        self.assertEqual(sorted(os.listdir(os.path.join(ROOT, "opt/tavrinel/yangshi"))),
                         sorted(os.listdir(os.path.join(INSTALL, "yangshi"))))
        xdotool("windowfocus", "--sync", window)
        xdotool("key", "Escape")
        self.assertEqual(program.wait(20), 0, said())

        purged = in_root("apt-get", "purge", "-y", "-qq", "tavrinel", check=False)
        self.assertEqual(purged.returncode, 0, purged.stdout + purged.stderr)
        for path in ["opt/tavrinel", "usr/bin/tavrinel", "usr/share/applications/tavrinel.desktop"]:
            self.assertFalse(os.path.lexists(os.path.join(ROOT, path)), path)


if __name__ == "__main__":
    main()
