"""Start-up, the window, shutdown and the missing-engine error, as a user sees them."""

import os

from harness import ProgramTest, TITLE, main


class Spine(ProgramTest):
    def test_window_appears_with_its_title_and_style_file(self):
        s = self.start()
        window = s.main_window()
        self.assertEqual(s.window_title(window), TITLE + "    tavrinel@quillavar.example")
        x, y, width, height = s.window_geometry(window)
        self.assertEqual((width, height), (600, 613))
        style = os.path.join(s.folder, "yangshi", "052.jpg")
        with open(style, "rb") as f:
            data = f.read()
        self.assertEqual(len(data), 16746)
        self.assertTrue(data.startswith(b".SHE"))
        s.settle(0.5)
        s.screenshot("spine-window")

    def test_escape_closes_cleanly_and_removes_leftovers(self):
        leftovers = ["默认皮肤.skn", "皮肤1.skn", "皮肤2.skn"]

        def prepare(folder):
            for name in leftovers + ["other.skn"]:
                open(os.path.join(folder, name), "w").close()

        s = self.start(prepare=prepare)
        s.main_window()
        s.click(120, 396 + 6)  # into the caption edit box: Esc must close from there too
        s.key("Escape")
        self.assertEqual(s.wait_exit(), 0, s.program_log())
        for name in leftovers:
            self.assertFalse(os.path.exists(os.path.join(s.folder, name)), name)
        self.assertTrue(os.path.exists(os.path.join(s.folder, "other.skn")))

    def test_without_engine_the_error_box_shows_and_exit_code_is_255(self):
        s = self.start(prepare=lambda folder: os.remove(os.path.join(folder, "yangshi.ini")))
        box = s.find_window("错误")
        self.assertIsNotNone(box, s.program_log())
        self.assertIsNone(s.find_window(TITLE, timeout=1))
        s.screenshot("spine-missing-engine")
        s.xdotool("windowfocus", "--sync", box, check=False)
        s.key("Return")
        self.assertEqual(s.wait_exit(), 255)
        self.assertIn("yangshi.ini", s.program_log())

    def test_engine_found_through_the_system_library_search(self):
        def prepare(folder):
            libs = os.path.join(folder, "..", "libs")
            os.makedirs(libs)
            os.rename(os.path.join(folder, "yangshi.ini"), os.path.join(libs, "yangshi.ini"))

        s = self.start(prepare=prepare, env=lambda root: {"LD_LIBRARY_PATH": os.path.join(root, "libs")})
        s.main_window()
        s.key("Escape")
        self.assertEqual(s.wait_exit(), 0, s.program_log())


if __name__ == "__main__":
    main()
