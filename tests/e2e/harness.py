"""Runs the installed program in its own Xvfb and drives it with real X input.

Each Session copies the installed program folder (TAVRINEL_INSTALL) into a
temporary folder of its own, starts an X server on a free display, starts the
program there and offers xdotool input, screenshots and the exit code.
"""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

INSTALL = os.environ.get(
    "TAVRINEL_INSTALL",
    os.path.join(os.path.dirname(__file__), "..", "..", "build", "e2e-dist"))
ARTIFACTS = os.environ.get("TAVRINEL_ARTIFACTS", os.path.join(INSTALL, "..", "e2e-artifacts"))
TITLE = "Tavrinelv1.0"


def sanitizer_options(folder, seen_as=None):
    """The sanitizers' options of this environment, with each file they name
    (suppressions=PATH) copied into folder and readable by anyone: a program run as
    another user, or inside another root, may not be able to reach the checkout.
    seen_as is folder's path as that program sees it (default: folder)."""
    options = {}
    for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
        if name not in os.environ:
            continue
        parts = []
        for part in os.environ[name].split(":"):
            key, _, value = part.partition("=")
            if key == "suppressions" and value:
                os.makedirs(folder, mode=0o755, exist_ok=True)
                copy = os.path.join(folder, name.lower() + "-" + os.path.basename(value))
                shutil.copyfile(value, copy)
                os.chmod(copy, 0o644)
                part = key + "=" + os.path.join(seen_as or folder, os.path.basename(copy))
            parts.append(part)
        options[name] = ":".join(parts)
    return options


def end_process(process):
    """Asks a helper process (a server of the test's own) to end, and kills it if it will not."""
    process.terminate()
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class Xvfb:
    def __init__(self, size="1280x1024x24"):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", size, "-nolisten", "tcp", "-noreset"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            chunk = os.read(read, 16)
            if not chunk:
                break
            number += chunk
        os.close(read)
        if not number.strip():
            self.process.kill()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number.decode().strip()

    def stop(self):
        end_process(self.process)


class Session:
    """The program in a program folder of its own, on an X server of its own."""

    def __init__(self, prepare=None, env=None, folder=None, as_nobody=False):
        """prepare(folder) runs on the program folder before the start; as_nobody runs
        the program as the unprivileged user "nobody" (when the tests run as root)."""
        self.root = tempfile.mkdtemp(prefix="tavrinel-e2e-")
        self.folder = folder or os.path.join(self.root, "program")
        if folder is None:
            shutil.copytree(INSTALL, self.folder, symlinks=False)
        if prepare:
            prepare(self.folder)
        self.x = Xvfb()
        runtime = os.path.join(self.root, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = dict(os.environ, DISPLAY=self.x.display, QT_QPA_PLATFORM="xcb",
                        LC_ALL="C.UTF-8", HOME=self.root, XDG_RUNTIME_DIR=runtime)
        self.env.pop("QT_SCALE_FACTOR", None)
        # The window speaks Chinese unless a test asks for another language.
        self.env.pop("LANGUAGE", None)
        if env:
            # A callable env is given the session's root folder.
            self.env.update(env(self.root) if callable(env) else env)
            # None takes a variable out of the environment.
            for name in [name for name, value in self.env.items() if value is None]:
                del self.env[name]
        self.log = open(os.path.join(self.root, "program.log"), "w+")
        command = [os.path.join(self.folder, "tavrinel")]
        if as_nobody:
            os.chmod(self.root, 0o755)
            os.chown(runtime, 65534, 65534)
            self.env["HOME"] = runtime
            self.env.update(sanitizer_options(os.path.join(self.root, "sanitizer")))
            command = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"] + command
        self.process = subprocess.Popen(command, env=self.env,
                                        stdout=self.log, stderr=subprocess.STDOUT)

    # ---- X input and queries ----
    def xdotool(self, *args, check=True, timeout=20):
        result = subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True,
                                text=True, timeout=timeout)
        if check and result.returncode != 0:
            raise RuntimeError("xdotool %s failed: %s" % (" ".join(map(str, args)), result.stderr))
        return result.stdout.strip()

    def find_window(self, name, timeout=20):
        """The id of the first visible window whose title contains name, or None."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                return None
            out = self.xdotool("search", "--onlyvisible", "--name", name, check=False)
            if out:
                return out.split()[0]
            time.sleep(0.1)
        return None

    def window_title(self, window):
        return self.xdotool("getwindowname", window)

    def window_geometry(self, window):
        """(x, y, width, height) of a window's client area on the screen."""
        out = self.xdotool("getwindowgeometry", "--shell", window)
        values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def main_window(self, timeout=20):
        window = self.find_window(TITLE, timeout)
        if window is None:
            raise AssertionError("the main window did not appear; log:\n" + self.program_log())
        self.window = window
        self.origin = self.window_geometry(window)[:2]
        self.xdotool("windowfocus", "--sync", window, check=False)
        return window

    def click(self, x, y, button=1):
        """Clicks at a point of the main window's client area."""
        self.move(x, y)
        self.xdotool("click", button)

    def move(self, x, y):
        target = (self.origin[0] + x, self.origin[1] + y)
        # "--sync" waits for the pointer to move, which it never does when it is already there.
        here = dict(part.split(":") for part in self.xdotool("getmouselocation").split()[:2])
        if (int(here["x"]), int(here["y"])) != target:
            self.xdotool("mousemove", "--sync", *target)

    def key(self, *keys):
        self.xdotool("key", "--delay", 30, *keys)

    def type(self, text):
        self.xdotool("type", "--delay", 40, text)

    def screenshot(self, name):
        """Saves the whole screen as ARTIFACTS/name.png and returns the path."""
        os.makedirs(ARTIFACTS, exist_ok=True)
        path = os.path.join(ARTIFACTS, name + ".png")
        subprocess.run(["import", "-display", self.x.display, "-window", "root", path],
                       check=True, env=self.env, timeout=30)
        return path

    def pixel(self, path, x, y):
        """(r, g, b) of a pixel of a screenshot, in screen coordinates."""
        from PIL import Image
        with Image.open(path) as image:
            return image.convert("RGB").getpixel((x, y))

    def settle(self, seconds=0.3):
        time.sleep(seconds)

    # ---- ending ----
    def wait_exit(self, timeout=20):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def program_log(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.x.stop()
        self.log.close()
        shutil.rmtree(self.root, ignore_errors=True)


class ProgramTest(unittest.TestCase):
    """A test case with a helper that starts a session and always cleans it up."""

    def start(self, **kwargs):
        session = Session(**kwargs)
        self.addCleanup(session.close)
        return session


def main():
    unittest.main(verbosity=2)
