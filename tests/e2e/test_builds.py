"""The command line inside builds: the README's build examples run by the real
build tools, which must redraw when a style changes and do nothing otherwise."""

import csv
import filecmp
import hashlib
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from harness import INSTALL, main

README = os.path.join(os.path.dirname(__file__), "..", "..", "README.md")
PROGRAM = os.path.join(INSTALL, "tavrinel")
STYLE = os.path.join(INSTALL, "yangshi", "Glossy Gel.she")


def example(language):
    """The README's fenced example in that language, as the user copies it."""
    with open(README, encoding="utf-8") as f:
        found = re.search(r"```%s\n(.*?)```" % language, f.read(), re.S)
    assert found, "README has no %s example" % language
    return found.group(1)


def environment():
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM")}
    env["LANGUAGE"] = "en"
    env["PATH"] = INSTALL + os.pathsep + env.get("PATH", "")
    return env


def run(command, cwd):
    result = subprocess.run(command, cwd=cwd, env=environment(), capture_output=True, text=True, timeout=300)
    if result.returncode != 0:
        raise AssertionError("%s failed:\n%s%s" % (" ".join(command), result.stdout, result.stderr))
    return result.stdout


def pixels(path):
    """Decoded pixels, so that a new encoder's bytes do not count as a change."""
    from PIL import Image
    with Image.open(path) as image:
        return image.convert("RGBA").tobytes()


def recolour(style):
    """The button's border made red: a real edit of the file."""
    with open(style, encoding="utf-8") as f:
        text = f.read()
    changed = text.replace("border = #3b7fb8", "border = #ff0000")
    assert changed != text
    with open(style, "w", encoding="utf-8") as f:
        f.write(changed)


class Builds(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="tavrinel-builds-")
        self.addCleanup(shutil.rmtree, self.root, ignore_errors=True)

    def test_build_tools_redraw_only_when_the_style_changes(self):
        """Each tool: a first build draws, a second does nothing, touching the
        style runs the command again, changing it changes the pictures."""
        tools = {
            "cmake-ninja": ("cmake", ["ninja", "-C", "build"], "ninja: no work to do", "build/ok_normal.png"),
            "make": ("make", ["make"], "is up to date", "out/ok_normal.png"),
        }
        for name, (language, build, idle, picture) in tools.items():
            with self.subTest(name):
                project = os.path.join(self.root, name)
                os.mkdir(project)
                with open(os.path.join(project, "CMakeLists.txt" if language == "cmake" else "Makefile"), "w") as f:
                    f.write(example(language))
                shutil.copy(STYLE, os.path.join(project, "buttons.she"))
                if language == "cmake":
                    run(["cmake", "-S", ".", "-B", "build", "-G", "Ninja", "-DTAVRINEL=" + PROGRAM], project)
                run(build, project)
                drawn = os.path.join(project, picture)
                before = pixels(drawn)
                self.assertIn(idle, run(build, project))

                os.utime(os.path.join(project, "buttons.she"))
                again = run(build, project)
                self.assertNotIn(idle, again)
                self.assertEqual(pixels(drawn), before)
                self.assertIn(idle, run(build, project))

                recolour(os.path.join(project, "buttons.she"))
                run(build, project)
                self.assertNotEqual(pixels(drawn), before)
                self.assertIn(idle, run(build, project))


def write_table(path, rows, header=("text", "style", "output")):
    with open(path, "w", newline="", encoding="utf-8") as f:
        table = csv.writer(f)
        table.writerow(header)
        table.writerows(rows)


def times(folder):
    """Every file's modification time, by name."""
    return {name: os.stat(os.path.join(folder, name)).st_mtime_ns for name in sorted(os.listdir(folder))}


def tavrinel(*arguments, cwd, check=True):
    result = subprocess.run([PROGRAM, *arguments], cwd=cwd, env=environment(), capture_output=True, text=True,
                            timeout=300)
    if check and result.returncode != 0:
        raise AssertionError("tavrinel %s: status %d\n%s" % (" ".join(arguments), result.returncode, result.stderr))
    return result


class Batches(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="tavrinel-batches-")
        self.addCleanup(shutil.rmtree, self.root, ignore_errors=True)
        self.out = os.path.join(self.root, "out")
        os.mkdir(self.out)
        self.style = os.path.join(self.root, "mine.she")
        shutil.copy(STYLE, self.style)
        self.rows = [["OK", self.style, "out/ok.png"], ["Cancel", "Flat Dark", "out/cancel.png"],
                     ["确定", "", "out/zh.png"]]
        self.table = os.path.join(self.root, "menu.csv")
        write_table(self.table, self.rows)

    def update(self, *more, check=True):
        return tavrinel("batch", "menu.csv", "--update", "--format", "png", "--suffixes", "en", "-o", "out/", *more,
                        cwd=self.root, check=check)

    def changed(self, before):
        after = times(self.out)
        return sorted(name for name in after if name.endswith(".png") and after[name] != before.get(name))

    def test_update_draws_only_what_a_change_makes_out_of_date(self):
        self.assertIn("3 buttons, 12 files, 0 up to date", self.update().stdout)
        self.assertIn("menu.tavrinel-manifest", os.listdir(self.out))
        before = times(self.out)
        self.assertIn("0 buttons, 0 files, 3 up to date", self.update().stdout)
        self.assertEqual(self.changed(before), [])

        steps = [
            ("a cell", lambda: write_table(self.table, [["OK!"] + self.rows[0][1:]] + self.rows[1:]), (), ["ok"]),
            ("the style's bytes", lambda: recolour(self.style), (), ["ok"]),
            ("an option", lambda: None, ("--size", "100x30"), ["cancel", "ok", "zh"]),
        ]
        for name, change, options, redrawn in steps:
            with self.subTest(name):
                before = times(self.out)
                time.sleep(0.01)
                change()
                self.update(*options)
                self.assertEqual(sorted({n.split("_")[0] for n in self.changed(before)}), redrawn)

    def test_a_plain_batch_tells_a_later_update_what_it_drew(self):
        plain = ("batch", "menu.csv", "--format", "png", "--suffixes", "en", "-o", "out/")
        tavrinel(*plain, cwd=self.root)
        before = times(self.out)
        self.assertIn("0 buttons, 0 files, 3 up to date", self.update().stdout)
        self.assertEqual(self.changed(before), [])
        # A plain run over a drawn folder (--force) keeps the record of what it drew again.
        write_table(self.table, [["OK!"] + self.rows[0][1:]] + self.rows[1:])
        tavrinel(*plain, "--force", cwd=self.root)
        self.assertIn("0 buttons, 0 files, 3 up to date", self.update().stdout)
        # What the plain runs drew for a row that is gone is theirs to prune.
        write_table(self.table, self.rows[1:])
        self.assertIn("4 removed", self.update("--prune").stdout)
        self.assertNotIn("ok_normal.png", os.listdir(self.out))

        # A file of that name that is no manifest is left as it is, and said so; the buttons are drawn.
        manifest = os.path.join(self.out, "menu.tavrinel-manifest")
        with open(manifest, "w") as f:
            f.write("my notes\n")
        result = tavrinel(*plain, "--force", cwd=self.root, check=False)
        self.assertEqual(result.returncode, 1)
        self.assertIn("menu.tavrinel-manifest: is no manifest of this program", result.stderr)
        self.assertIn("2 buttons, 8 files", result.stdout)
        with open(manifest) as f:
            self.assertEqual(f.read(), "my notes\n")

    def test_the_manifest_records_each_file_as_it_is_on_the_disk(self):
        # One job records what it wrote itself; with several, the workers tell the batch.
        for jobs in ("1", "2"):
            with self.subTest(jobs=jobs):
                for name in os.listdir(self.out):
                    os.remove(os.path.join(self.out, name))
                tavrinel("batch", "menu.csv", "--format", "png", "--suffixes", "en", "-o", "out/", "--jobs", jobs,
                         cwd=self.root)
                with open(os.path.join(self.out, "menu.tavrinel-manifest"), encoding="utf-8") as f:
                    files = [line.rstrip("\n").split("\t")[1:] for line in f if line.startswith("file\t")]
                self.assertEqual(sorted(name for name, *_ in files),
                                 sorted(n for n in os.listdir(self.out) if n.endswith(".png")))
                for name, size, modified, digest in files:
                    path = os.path.join(self.out, name)
                    with open(path, "rb") as f:
                        content = f.read()
                    self.assertEqual((int(size), int(modified), digest),
                                     (len(content), os.stat(path).st_mtime_ns, hashlib.sha1(content).hexdigest()),
                                     name)
                # A file changed by hand, to the same size, is told from what the batch left.
                hand = os.path.join(self.out, "zh_pressed.png")
                with open(hand, "r+b") as f:
                    f.seek(40)
                    f.write(b"\xff")
                self.assertIn("0 buttons, 0 files, 2 up to date, 1 changed by hand", self.update().stdout)

    def test_a_file_changed_by_hand_is_redrawn_only_with_force(self):
        self.update()
        hand = os.path.join(self.out, "cancel_hot.png")
        with open(hand, "wb") as f:
            f.write(b"drawn by hand")
        result = self.update()
        self.assertIn("1 changed by hand and kept", result.stdout)
        # Also when its row is out of date: refused, and said so.
        result = self.update("--size", "100x30", check=False)
        self.assertEqual(result.returncode, 1)
        self.assertIn("cancel_hot.png: was changed since it was drawn; --force draws it again", result.stderr)
        with open(hand, "rb") as f:
            self.assertEqual(f.read(), b"drawn by hand")
        self.update("--size", "100x30", "--force")
        self.assertNotEqual(pixels(hand), b"")

    def test_an_interrupted_batch_is_completed_by_update(self):
        write_table(self.table, [["按钮 %d" % i, ["Glossy Gel", "Flat Dark", ""][i % 3]] for i in range(1500)],
                    header=("text", "style"))
        whole = os.path.join(self.root, "whole")
        os.mkdir(whole)
        common = ["batch", "menu.csv", "--format", "png", "--suffixes", "en", "--update"]
        tavrinel(*common, "-o", "whole/b.png", cwd=self.root)
        os.remove(os.path.join(whole, "menu.tavrinel-manifest"))
        batch = subprocess.Popen([PROGRAM, *common, "-o", "out/b.png", "--jobs", "2"], cwd=self.root,
                                 env=environment(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                 start_new_session=True)
        while len(os.listdir(self.out)) < 400 and batch.poll() is None:
            time.sleep(0.005)
        os.killpg(batch.pid, signal.SIGKILL)
        batch.wait()
        self.assertLess(len(os.listdir(self.out)), 6000, "the batch ended before it could be interrupted")
        result = tavrinel(*common, "-o", "out/b.png", cwd=self.root)
        self.assertIn("0 up to date", result.stdout)  # the killed run left no manifest
        os.remove(os.path.join(self.out, "menu.tavrinel-manifest"))
        comparison = filecmp.dircmp(whole, self.out)
        self.assertEqual(comparison.left_only + comparison.right_only, [])
        _, mismatch, errors = filecmp.cmpfiles(whole, self.out, comparison.common_files, shallow=False)
        self.assertEqual(mismatch + errors, [])

    def test_prune_removes_only_what_this_table_drew_for_rows_that_are_gone(self):
        self.update()
        stranger = os.path.join(self.out, "stranger.png")
        shutil.copy(os.path.join(self.out, "zh_normal.png"), stranger)
        other = os.path.join(self.root, "other.csv")
        write_table(other, [["Other", "", "out/other.png"]])
        tavrinel("batch", "other.csv", "--update", "--format", "png", "--suffixes", "en", "-o", "out/",
                 cwd=self.root)
        with open(os.path.join(self.out, "cancel_hot.png"), "wb") as f:
            f.write(b"kept: changed by hand")
        write_table(self.table, self.rows[:1])
        result = self.update("--prune", check=False)
        self.assertEqual(result.returncode, 1)
        self.assertIn("cancel_hot.png: was changed since it was drawn; kept", result.stderr)
        self.assertEqual(sorted(os.listdir(self.out)),
                         ["cancel_hot.png", "menu.tavrinel-manifest", "ok_disabled.png", "ok_hot.png",
                          "ok_normal.png", "ok_pressed.png", "other.tavrinel-manifest", "other_disabled.png",
                          "other_hot.png", "other_normal.png", "other_pressed.png", "stranger.png"])
        self.assertIn("1 removed", self.update("--prune", "--force").stdout)
        self.assertNotIn("cancel_hot.png", os.listdir(self.out))

    def test_three_shards_under_gnu_parallel_make_the_whole_batch(self):
        rows = [["按钮 %d" % i, ["Glossy Gel", "Flat Dark", "墨竹", ""][i % 4]] for i in range(60)]
        write_table(self.table, rows, header=("text", "style"))
        os.mkdir(os.path.join(self.root, "whole"))
        common = ["--format", "png", "--sprite", "--scale", "1,2", "--update"]
        tavrinel("batch", "menu.csv", *common, "--css", "whole/menu.css", "-o", "whole/b.png", cwd=self.root)
        run(["parallel", "--will-cite", "--halt", "now,fail=1", PROGRAM, "batch", "menu.csv", *common,
             "--css", "out/menu.css", "-o", "out/b.png", "--shard", "{}/3", ":::", "1", "2", "3"], self.root)
        parts = ["out/menu.%d-of-3.css" % k for k in (1, 2, 3)]
        tavrinel("merge-css", "-o", "out/menu.css", *parts, cwd=self.root)
        for name in parts + ["out/menu.%d-of-3.tavrinel-manifest" % k for k in (1, 2, 3)]:
            os.remove(os.path.join(self.root, name))
        os.remove(os.path.join(self.root, "whole", "menu.tavrinel-manifest"))
        comparison = filecmp.dircmp(os.path.join(self.root, "whole"), self.out)
        self.assertEqual(comparison.left_only + comparison.right_only, [])
        self.assertEqual(len(comparison.common_files), 121)
        _, mismatch, errors = filecmp.cmpfiles(os.path.join(self.root, "whole"), self.out,
                                               comparison.common_files, shallow=False)
        self.assertEqual(mismatch + errors, [])
        # K from a Kubernetes Indexed Job's index, and a part missing from the merge.
        env = dict(environment(), JOB_COMPLETION_INDEX="1")
        result = subprocess.run([PROGRAM, "batch", "menu.csv", *common, "-o", "out/b.png", "--shard", "3"],
                                cwd=self.root, env=env, capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("out/menu.2-of-3.tavrinel-manifest".split("/")[1], os.listdir(self.out))
        result = tavrinel("merge-css", "-o", "out/all.css", "whole/menu.css", cwd=self.root, check=False)
        self.assertEqual(result.returncode, 2)

    def test_a_row_is_drawn_alike_whatever_rows_come_before_it(self):
        # The second drawing in a style comes after a row in another style.
        write_table(self.table, [["OK", self.style, "out/first.png"], ["OK", "Flat Dark", "out/between.png"],
                                 ["OK", self.style, "out/again.png"]])
        tavrinel("batch", "menu.csv", "--format", "png", "--suffixes", "en", "--jobs", "1", cwd=self.root)
        for look in ("normal", "hot", "pressed", "disabled"):
            self.assertTrue(filecmp.cmp(os.path.join(self.out, "first_%s.png" % look),
                                        os.path.join(self.out, "again_%s.png" % look), shallow=False), look)

    def test_watch_redraws_within_a_second_and_ends_cleanly_on_ctrl_c(self):
        watch = subprocess.Popen([PROGRAM, "batch", "menu.csv", "--watch", "--format", "png", "--suffixes", "en",
                                  "-o", "out/"], cwd=self.root, env=environment(), stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE, text=True)
        try:
            self.assertIn("3 buttons", watch.stdout.readline())
            for change, redrawn in [(lambda: write_table(self.table, [["OK!"] + self.rows[0][1:]] + self.rows[1:]),
                                     "ok_normal.png"),
                                    (lambda: recolour(self.style), "ok_normal.png")]:
                before = os.stat(os.path.join(self.out, redrawn)).st_mtime_ns
                start = time.monotonic()
                change()
                line = watch.stdout.readline()
                elapsed = time.monotonic() - start
                self.assertIn("1 buttons", line)
                self.assertLess(elapsed, 1.0)
                self.assertNotEqual(os.stat(os.path.join(self.out, redrawn)).st_mtime_ns, before)
            time.sleep(0.3)
            self.assertIsNone(watch.poll())
            watch.send_signal(signal.SIGINT)
            self.assertEqual(watch.wait(10), 0)
            self.assertEqual(watch.stderr.read(), "")
            self.assertEqual([n for n in os.listdir(self.out) if not n.endswith((".png", "-manifest"))], [])
        finally:
            if watch.poll() is None:
                watch.kill()
                watch.wait()


if __name__ == "__main__":
    main()
