"""The font dialog with real X input: a cancel still retakes the pictures."""

import test_capture as ui
from harness import ProgramTest, main

FONT_BUTTON = (369, 403)  # "字体"


class Font(ProgramTest):
    def test_cancelling_the_dialog_changes_nothing_and_still_captures(self):
        s = self.start()
        s.main_window()
        s.settle(0.5)
        before = s.screenshot("font-before")
        button_before = list(ui.crop(s, before, ui.button_rect()).getdata())
        s.click(*FONT_BUTTON)
        dialog = s.find_window("Select Font", timeout=10)
        self.assertIsNotNone(dialog, s.program_log())
        s.xdotool("windowfocus", "--sync", dialog, check=False)
        s.key("Escape")
        s.settle(1.2)
        after = s.screenshot("font-cancelled")
        self.assertEqual(list(ui.crop(s, after, ui.button_rect()).getdata()), button_before)
        for rect in ui.picture_rects():
            self.assertNotEqual(ui.colours(ui.crop(s, after, rect)), {ui.GREY}, rect)


if __name__ == "__main__":
    main()
