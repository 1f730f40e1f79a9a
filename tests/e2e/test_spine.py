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

    def test_at_a_scale_of_2_the_window_stays_on_the_screen_and_its_top_buttons_work(self):
        s = self.start(env={"QT_SCALE_FACTOR": "2"})
        window = s.main_window()
        s.settle(0.5)
        x, y, width, height = s.window_geometry(window)
        s.screenshot("spine-scale-2")
        self.assertEqual((width, height), (1200, 1226))
        # 1280 x 1024 is 640 x 512 here: the window is too tall and hangs off the bottom.
        self.assertGreaterEqual(y, 0, "the window's top is off the screen")
        self.assertGreaterEqual(x, 0)
        self.assertLessEqual(x + width, 1280, "it fits across, so it is placed across")
        s.click(2 * 456, 2 * 38)  # "生成图片"
        s.settle(1.5)
        shot = s.screenshot("spine-scale-2-captured")
        self.assertNotEqual(s.pixel(shot, x + 2 * (160 + 65), y + 2 * (97 + 13)), (192, 192, 192),
                            "the click on the top button took no pictures")
        s.key("Escape")
        self.assertEqual(s.wait_exit(), 0, s.program_log())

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
