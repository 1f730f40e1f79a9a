"""The packages: the archive as a program folder that runs wherever it is unpacked,
also through a launcher link, and the Debian package's metadata, layout and the
verdicts of lintian, appstreamcli, man and desktop-file-validate on it."""

import glob
import gzip
import os
import re
import subprocess
import tarfile
import tempfile

from harness import INSTALL, ProgramTest, TITLE, main

BUILD = os.environ.get("TAVRINEL_BUILD", os.path.join(INSTALL, ".."))
BUILTIN = os.path.join(BUILD, "generated", "052.jpg")
VERSION = "1.0.11.804"
MULTIARCH = subprocess.run(["dpkg-architecture", "-qDEB_HOST_MULTIARCH"], capture_output=True,
                           text=True).stdout.strip()


def pack(test, generator):
    """Builds one package from the build tree into a folder of its own; gives its path."""
    out = tempfile.mkdtemp(prefix="tavrinel-package-")
    test.addCleanup(subprocess.run, ["rm", "-rf", out])
    result = subprocess.run(["cpack", "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-G", generator,
                             "-B", out], capture_output=True, text=True, timeout=600)
    test.assertEqual(result.returncode, 0, result.stdout + result.stderr)
    suffix = {"TGZ": "*.tar.gz", "DEB": "*.deb"}[generator]
    found = glob.glob(os.path.join(out, suffix))
    test.assertEqual(len(found), 1, os.listdir(out))
    return found[0]


def read(path):
    with open(path, "rb") as f:
        return f.read()


def desktop_entry(test, path):
    result = subprocess.run(["desktop-file-validate", path], capture_output=True, text=True)
    test.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))
    with open(path, encoding="utf-8") as f:
        return dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)


def icon_sizes(session, window):
    """The sizes of the icons the window offers the desktop (_NET_WM_ICON)."""
    out = subprocess.run(["xprop", "-id", window, "-notype", "32c", "_NET_WM_ICON"], env=session.env,
                         capture_output=True, text=True, timeout=20).stdout
    values = [int(v) for v in re.findall(r"-?\d+", out.split("=", 1)[-1])]
    sizes = []
    while len(values) >= 2:
        width, height = values[0], values[1]
        sizes.append((width, height))
        values = values[2 + width * height:]
    return sizes


class Package(ProgramTest):
    def test_archive_is_the_program_folder_and_runs_wherever_it_lies(self):
        archive = pack(self, "TGZ")
        with tarfile.open(archive) as tar:
            names = tar.getnames()
            top = names[0].split("/")[0]
            unpacked = tempfile.mkdtemp(prefix="tavrinel-unpacked-")
            self.addCleanup(subprocess.run, ["rm", "-rf", unpacked])
            tar.extractall(unpacked)
        self.assertTrue(all(name.split("/")[0] == top for name in names))
        folder = os.path.join(unpacked, top)
        for name in ["tavrinel", "yangshi.ini", "yangshi/052.jpg", "plugins/styles/libtavrinelstyle.so",
                     "translations/tavrinel_en.qm", "translations/tavrinel_zh_CN.qm",
                     "share/applications/tavrinel.desktop",
                     "share/icons/hicolor/16x16/apps/tavrinel.png", "share/icons/hicolor/32x32/apps/tavrinel.png",
                     "share/icons/hicolor/scalable/apps/tavrinel.svg"]:
            self.assertTrue(os.path.isfile(os.path.join(folder, name)), name)
        self.assertTrue(os.access(os.path.join(folder, "tavrinel"), os.X_OK))
        self.assertEqual(read(os.path.join(folder, "yangshi", "052.jpg")), read(BUILTIN))
        entry = desktop_entry(self, os.path.join(folder, "share", "applications", "tavrinel.desktop"))
        self.assertEqual((entry["Name"], entry["Icon"], entry["X-Quillavar-Version"], entry["X-Quillavar-Company"]),
                         ("Tavrinel1.0", "tavrinel", VERSION, "Quillavar"))

        # Started through a link in another folder, it still finds its own folder.
        os.remove(os.path.join(folder, "yangshi", "052.jpg"))
        launcher = os.path.join(unpacked, "bin")
        os.mkdir(launcher)
        os.symlink(os.path.join(folder, "tavrinel"), os.path.join(launcher, "tavrinel"))
        s = self.start(folder=launcher)
        window = s.main_window()
        self.assertEqual(read(os.path.join(folder, "yangshi", "052.jpg")), read(BUILTIN))
        self.assertFalse(os.path.exists(os.path.join(launcher, "yangshi")))
        self.assertEqual(sorted(icon_sizes(s, window)), [(16, 16), (32, 32)])
        s.key("Escape")
        self.assertEqual(s.wait_exit(), 0, s.program_log())

    def test_installed_layout_runs_under_any_prefix_from_the_users_style_folder(self):
        prefix = tempfile.mkdtemp(prefix="tavrinel-prefix-")
        self.addCleanup(subprocess.run, ["rm", "-rf", prefix])
        result = subprocess.run(["cmake", "--install", BUILD, "--component", "fhs", "--prefix", prefix],
                                capture_output=True, text=True, timeout=120)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        # A command run before the window ever was finds the shipped styles in the user's folder.
        first = tempfile.mkdtemp(prefix="tavrinel-data-")
        self.addCleanup(subprocess.run, ["rm", "-rf", first])
        listed = subprocess.run([os.path.join(prefix, "bin", "tavrinel"), "styles"], capture_output=True, text=True,
                                env=dict(os.environ, XDG_DATA_HOME=first, QT_QPA_PLATFORM="offscreen"), timeout=60)
        self.assertEqual((listed.returncode, listed.stderr), (0, ""))
        shipped = sorted(n for n in os.listdir(os.path.join(INSTALL, "yangshi")) if n != "052.jpg")
        self.assertEqual(sorted(os.path.basename(line.split("\t")[1]) for line in listed.stdout.splitlines()),
                         shipped)
        self.assertTrue(all(line.split("\t")[1].startswith(os.path.join(first, "tavrinel", "yangshi"))
                            for line in listed.stdout.splitlines()), listed.stdout)
        # Its Chinese texts come from the installation's data folder.
        chinese = {k: v for k, v in os.environ.items() if k not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES")}
        said = subprocess.run([os.path.join(prefix, "bin", "tavrinel"), "frobnicate"], capture_output=True, text=True,
                              env=dict(chinese, LANG="C.UTF-8", XDG_DATA_HOME=first, QT_QPA_PLATFORM="offscreen"),
                              timeout=60)
        self.assertEqual((said.returncode, said.stderr),
                         (2, "tavrinel: frobnicate: 未知命令；参见 'tavrinel --help'\n"))

        data = lambda root: {"XDG_DATA_HOME": os.path.join(root, "data")}
        s = self.start(folder=os.path.join(prefix, "bin"), env=data)
        s.main_window()
        users = os.path.join(s.root, "data", "tavrinel", "yangshi")
        self.assertEqual(sorted(os.listdir(users)), sorted(os.listdir(os.path.join(INSTALL, "yangshi"))))
        self.assertEqual(read(os.path.join(users, "052.jpg")), read(BUILTIN))
        self.assertFalse(os.path.exists(os.path.join(prefix, "bin", "yangshi")))
        s.key("Escape")
        self.assertEqual(s.wait_exit(), 0, s.program_log())
        # The engine was found in the installation's own library folder, with no word about it.
        self.assertNotIn("yangshi.ini", s.program_log())

        # The English texts come from the installation's data folder: without the engine, the error box says so.
        os.remove(glob.glob(os.path.join(prefix, "lib", "*", "tavrinel", "yangshi.ini"))[0])
        english = lambda root: {"XDG_DATA_HOME": os.path.join(root, "data"), "LANGUAGE": "en",
                                "LANG": "en_US.UTF-8", "LC_ALL": None}
        s = self.start(folder=os.path.join(prefix, "bin"), env=english)
        self.assertIsNotNone(s.find_window("Error"), s.program_log())

    def test_debian_package_is_laid_out_by_the_fhs_and_passes_the_checks(self):
        deb = pack(self, "DEB")
        field = lambda name: subprocess.run(["dpkg-deb", "--field", deb, name], capture_output=True,
                                            text=True, check=True).stdout.strip()
        self.assertEqual(field("Package"), "tavrinel")
        self.assertEqual(field("Version"), VERSION)
        self.assertIn("Quillavar", field("Maintainer"))
        depends = [alternative.strip() for alternative in field("Depends").split(",")]
        packages = {re.match(r"[a-z0-9.+-]+", d).group(0) for d in depends}
        for needed in ["libqt6core6", "libqt6gui6", "libqt6widgets6", "libc6", "libstdc++6"]:
            self.assertIn(needed, packages)
        self.assertTrue(any(d.startswith("fonts-arphic-uming") for d in depends), depends)
        self.assertIn("fonts-noto-cjk", depends)  # the command line's caption face

        root = tempfile.mkdtemp(prefix="tavrinel-deb-")
        self.addCleanup(subprocess.run, ["rm", "-rf", root])
        subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
        files = set()
        for folder, _, names in os.walk(root):
            files.update(os.path.relpath(os.path.join(folder, name), root) for name in names)
        self.assertEqual(files, {
            "usr/bin/tavrinel", "usr/lib/%s/tavrinel/yangshi.ini" % MULTIARCH,
            "usr/lib/%s/qt6/plugins/styles/libtavrinelstyle.so" % MULTIARCH,
            "usr/share/applications/tavrinel.desktop", "usr/share/metainfo/tavrinel.metainfo.xml",
            "usr/share/icons/hicolor/16x16/apps/tavrinel.png", "usr/share/icons/hicolor/32x32/apps/tavrinel.png",
            "usr/share/icons/hicolor/scalable/apps/tavrinel.svg", "usr/share/man/man1/tavrinel.1.gz",
            "usr/share/doc/tavrinel/copyright", "usr/share/doc/tavrinel/changelog.gz",
            "usr/share/doc/tavrinel/style-format.md", "usr/share/tavrinel/translations/tavrinel_en.qm",
            "usr/share/tavrinel/translations/tavrinel_zh_CN.qm"} | {
            "usr/share/tavrinel/yangshi/" + os.path.basename(p) for p in glob.glob(os.path.join(INSTALL, "yangshi", "*"))})
        self.assertEqual(read(os.path.join(root, "usr/share/tavrinel/yangshi/052.jpg")), read(BUILTIN))
        entry = desktop_entry(self, os.path.join(root, "usr/share/applications/tavrinel.desktop"))
        self.assertEqual(entry["Exec"], "tavrinel")
        for key in ["Comment", "Keywords", "GenericName"]:
            self.assertTrue(entry.get(key) and entry.get(key + "[zh_CN]"), key)
        self.assertTrue(set(entry["Categories"].split(";")) >= {"Graphics", "Qt"}, entry["Categories"])

        # What Debian's own tools say of the package and its metadata.
        checks = {
            "lintian": ["lintian", "--fail-on", "error,warning", "--allow-root", deb],
            "appstreamcli": ["appstreamcli", "validate", "--no-net",
                             os.path.join(root, "usr/share/metainfo/tavrinel.metainfo.xml")],
            "man": ["man", "--warnings", "-l", os.path.join(root, "usr/share/man/man1/tavrinel.1.gz")],
        }
        env = dict(os.environ, LC_ALL="C.UTF-8", MANROFFSEQ="", MANWIDTH="80")
        outputs = {}
        for name, command in checks.items():
            result = subprocess.run(command, capture_output=True, text=True, env=env, timeout=600)
            outputs[name] = (result.returncode, result.stdout if name != "man" else "", result.stderr)
        self.assertEqual(outputs["man"], (0, "", ""))
        self.assertEqual(outputs["appstreamcli"][0], 0, outputs["appstreamcli"])
        self.assertNotRegex(outputs["appstreamcli"][1], r"(?m)^[EW]:")
        self.assertEqual(outputs["lintian"][0], 0, outputs["lintian"])
        self.assertNotRegex(outputs["lintian"][1], r"(?m)^[EW]:")
        with open(os.path.join(root, "usr/share/metainfo/tavrinel.metainfo.xml"), encoding="utf-8") as f:
            metainfo = f.read()
        self.assertIn('<release version="%s"' % VERSION, metainfo)
        # The changelog and the manual page name the version packaged.
        with gzip.open(os.path.join(root, "usr/share/doc/tavrinel/changelog.gz"), "rt", encoding="utf-8") as f:
            self.assertTrue(f.readline().startswith("tavrinel (%s) " % VERSION))
        with gzip.open(os.path.join(root, "usr/share/man/man1/tavrinel.1.gz"), "rt", encoding="utf-8") as f:
            self.assertIn('"Tavrinel %s"' % VERSION, f.readline())
        self.assertRegex(metainfo, r"<screenshot[^>]*>\s*<caption>[^<]+</caption>\s*<image>https://")


if __name__ == "__main__":
    main()
