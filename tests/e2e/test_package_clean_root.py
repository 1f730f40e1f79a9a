"""The Debian package on a clean Debian 12: installed with apt into a root made
by debootstrap, started from the PATH by a normal user, whose styles live in
~/.local/share/tavrinel/yangshi, and purged again.

Runs only as root and only where TAVRINEL_CLEAN_ROOT names such a root, made by
    debootstrap --variant=minbase bookworm DIR
(scripts/clean_root.sh; apt inside it needs the Debian archive). Otherwise it skips.
The root is shared by every run on the machine: the test works in a throwaway
overlay over it, or, where overlays cannot be mounted, in the root itself under
its lock."""

import fcntl
import os
import shutil
import subprocess
import tempfile
import time
import unittest

from harness import ARTIFACTS, TITLE, Xvfb, main, sanitizer_options
from test_capture import BACKGROUND, STYLE_LIST, write_variants
from test_package import BUILTIN, pack, read

SHARED_ROOT = os.environ.get("TAVRINEL_CLEAN_ROOT", "")
ROOT = SHARED_ROOT  # the root the test works in: an overlay over the shared one, once mounted
USER = "tavrinel-tester"
HOME = "/home/" + USER
STYLES = HOME + "/.local/share/tavrinel/yangshi"


def in_root(*command, check=True, timeout=900):
    env = {"PATH": "/usr/sbin:/usr/bin:/sbin:/bin", "DEBIAN_FRONTEND": "noninteractive", "LC_ALL": "C.UTF-8"}
    return subprocess.run(["chroot", ROOT, *command], env=env, capture_output=True, text=True, check=check,
                          timeout=timeout)


def outside(path):
    """A path of the root as seen from here."""
    return os.path.join(ROOT, path.lstrip("/"))


def ids():
    """The test user's uid and gid in the root."""
    with open(outside("/etc/passwd")) as f:
        fields = next(line.split(":") for line in f if line.startswith(USER + ":"))
    return int(fields[2]), int(fields[3])


def contents(folder):
    return {name: read(os.path.join(folder, name)) for name in os.listdir(folder)}


class Started:
    """The installed program started from the PATH by the test user, on an X server of its own."""

    def __init__(self, test):
        self.x = Xvfb()
        test.addCleanup(self.x.stop)
        self.log = tempfile.TemporaryFile()
        test.addCleanup(self.log.close)
        # The X server's abstract socket reaches into the root without a mount.
        # A build with sanitizers takes their options, and the files they name, into the root.
        sanitizers = ["%s=%s" % item for item in
                      sanitizer_options(outside("/tmp/tavrinel-sanitizer"), "/tmp/tavrinel-sanitizer").items()]
        self.program = subprocess.Popen(
            ["chroot", "--userspec=%d:%d" % ids(), ROOT, "/usr/bin/env", "-i", "DISPLAY=" + self.x.display,
             "HOME=" + HOME, "LC_ALL=C.UTF-8", "QT_QPA_PLATFORM=xcb", "PATH=/usr/bin:/bin", *sanitizers,
             "sh", "-c", 'cd "$HOME" && exec tavrinel'],
            stdout=self.log, stderr=subprocess.STDOUT)
        test.addCleanup(lambda: self.program.poll() is None and (self.program.kill(), self.program.wait()))
        self.env = dict(os.environ, DISPLAY=self.x.display)
        self.window = ""
        deadline = time.monotonic() + 30
        while not self.window and time.monotonic() < deadline and self.program.poll() is None:
            self.window = self.xdotool("search", "--onlyvisible", "--name", TITLE).split("\n")[0]
            time.sleep(0.2)
        test.assertTrue(self.window, "no window; the program said:\n" + self.said())
        time.sleep(1)
        test.assertEqual(self.xdotool("search", "--onlyvisible", "--name", "错误"), "")
        # It works in the folder it was started from, not in /usr/bin.
        test.assertEqual(os.readlink("/proc/%d/cwd" % self.program.pid), outside(HOME))
        geometry = dict(line.split("=", 1) for line in
                        self.xdotool("getwindowgeometry", "--shell", self.window).splitlines() if "=" in line)
        self.origin = int(geometry["X"]), int(geometry["Y"])
        self.xdotool("windowfocus", "--sync", self.window)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True, text=True,
                              timeout=20).stdout

    def said(self):
        self.log.seek(0)
        return self.log.read().decode(errors="replace")

    def screenshot(self, name):
        os.makedirs(ARTIFACTS, exist_ok=True)
        path = os.path.join(ARTIFACTS, name + ".png")
        subprocess.run(["import", "-display", self.x.display, "-window", "root", path], env=self.env,
                       check=True, timeout=30)
        return path

    def background(self, name):
        from PIL import Image
        with Image.open(self.screenshot(name)) as image:
            return image.convert("RGB").getpixel((self.origin[0] + BACKGROUND[0], self.origin[1] + BACKGROUND[1]))

    def click(self, x, y):
        self.xdotool("mousemove", "--sync", self.origin[0] + x, self.origin[1] + y)
        self.xdotool("click", 1)

    def close(self, test):
        self.xdotool("windowfocus", "--sync", self.window)
        self.xdotool("key", "Escape")
        test.assertEqual(self.program.wait(20), 0, self.said())


def work_in_a_layer(test):
    """Points ROOT at a writable overlay over the shared root, unmounted at the end;
    where no overlay can be mounted, at the shared root itself, held under its lock."""
    global ROOT
    layer = tempfile.mkdtemp(prefix="tavrinel-clean-root-")
    test.addCleanup(shutil.rmtree, layer, ignore_errors=True)
    merged = os.path.join(layer, "root")
    for name in ("upper", "work", "root"):
        os.mkdir(os.path.join(layer, name))
    mounted = subprocess.run(
        ["mount", "-t", "overlay", "overlay", "-o", "lowerdir=%s,upperdir=%s/upper,workdir=%s/work" % (
            SHARED_ROOT, layer, layer), merged], capture_output=True)
    if mounted.returncode == 0:
        test.addCleanup(subprocess.run, ["umount", "-l", merged])
        ROOT = merged
    else:
        lock = open(SHARED_ROOT.rstrip("/") + ".lock", "a")
        test.addCleanup(lock.close)
        fcntl.flock(lock, fcntl.LOCK_EX)
        ROOT = SHARED_ROOT
    test.addCleanup(globals().__setitem__, "ROOT", SHARED_ROOT)


@unittest.skipUnless(SHARED_ROOT and os.path.isfile(os.path.join(SHARED_ROOT, "etc/debian_version"))
                     and os.geteuid() == 0, "needs root and TAVRINEL_CLEAN_ROOT, a Debian 12 root made by debootstrap")
class CleanRoot(unittest.TestCase):
    def setUp(self):
        work_in_a_layer(self)

    def test_installs_starts_from_the_path_keeps_the_users_styles_and_purges(self):
        deb = pack(self, "DEB")
        shutil.copy(deb, outside("/tmp/tavrinel.deb"))
        self.addCleanup(lambda: os.path.exists(outside("/tmp/tavrinel.deb")) and os.remove(outside("/tmp/tavrinel.deb")))
        in_root("apt-get", "update", "-qq")
        installed = in_root("apt-get", "install", "-y", "-qq", "--no-install-recommends", "/tmp/tavrinel.deb",
                            check=False)
        self.addCleanup(in_root, "apt-get", "purge", "-y", "-qq", "tavrinel", check=False)
        self.assertEqual(installed.returncode, 0, installed.stdout + installed.stderr)
        self.assertEqual(in_root("dpkg-query", "-W", "-f=${Status}", "tavrinel").stdout, "install ok installed")
        packaged = [line for line in in_root("dpkg-query", "-L", "tavrinel").stdout.splitlines()
                    if os.path.isfile(outside(line)) or os.path.islink(outside(line))]
        shipped = contents(outside("/usr/share/tavrinel/yangshi"))
        if in_root("id", USER, check=False).returncode != 0:
            in_root("useradd", "--create-home", USER)
        self.addCleanup(in_root, "userdel", "--remove", USER, check=False)

        # The program finds its folder through /proc/self/exe.
        proc = outside("/proc")
        subprocess.run(["mount", "-t", "proc", "proc", proc], check=True)
        self.addCleanup(subprocess.run, ["umount", "-l", proc])

        # First start: the user's style folder is made and holds every shipped style.
        first = Started(self)
        first.screenshot("package-clean-root")
        self.assertEqual(contents(outside(STYLES)), shipped)
        self.assertEqual(read(outside(STYLES + "/052.jpg")), read(BUILTIN))
        self.assertEqual(os.stat(outside(STYLES)).st_uid, ids()[0])
        self.assertEqual(contents(outside("/usr/share/tavrinel/yangshi")), shipped)
        first.close(self)

        # The user adds two styles, edits a shipped one and spoils the built-in one.
        write_variants(outside(os.path.dirname(STYLES)))
        edited = outside(STYLES + "/Flat Dark.she")
        with open(edited, "ab") as f:
            f.write(b"\n# the user's own touch\n")
        mine = read(edited)
        with open(outside(STYLES + "/052.jpg"), "wb") as f:
            f.write(b"spoilt")
        for name in os.listdir(outside(STYLES)):
            os.chown(os.path.join(outside(STYLES), name), *ids())

        # Second start: the user's styles are listed and apply, the edit stays, the built-in style is back.
        second = Started(self)
        self.assertEqual(read(edited), mine)
        self.assertEqual(read(outside(STYLES + "/052.jpg")), read(BUILTIN))
        second.click(STYLE_LIST[0] + 30, STYLE_LIST[1] + 8)  # the first name, 052.jpg
        time.sleep(1.2)
        builtin_look = second.background("package-clean-root-052")
        second.xdotool("key", "Down")  # 0a.she, the user's
        time.sleep(1.2)
        self.assertEqual(second.background("package-clean-root-user-style"), (0x30, 0x60, 0xa0))
        self.assertNotEqual(builtin_look, (0x30, 0x60, 0xa0))
        second.close(self)

        # Purging removes every packaged file and leaves the user's folder as it was.
        users = contents(outside(STYLES))
        purged = in_root("apt-get", "purge", "-y", "-qq", "tavrinel", check=False)
        self.assertEqual(purged.returncode, 0, purged.stdout + purged.stderr)
        self.assertEqual([path for path in packaged if os.path.lexists(outside(path))], [])
        for folder in ["/usr/share/tavrinel", "/usr/share/doc/tavrinel"]:
            self.assertFalse(os.path.lexists(outside(folder)), folder)
        self.assertEqual(contents(outside(STYLES)), users)


if __name__ == "__main__":
    main()
