"""The colour readout under the real pointer."""

import test_capture as ui
from harness import ProgramTest, main

READOUT = [(225, 552), (280, 552), (339, 552)]  # 编辑框R, 编辑框G, 编辑框B
CAPTION_BOX = (236, 404)


class Colour(ProgramTest):
    def test_background_pixel_shows_and_edit_boxes_leave_it(self):
        s = self.start()
        s.main_window()
        s.settle(0.5)
        s.move(*ui.BACKGROUND)
        s.settle(0.3)
        shot = s.screenshot("colour-background")
        expected = [str(v) for v in ui.pixel(s, shot, ui.BACKGROUND)]
        # Reading the boxes puts the pointer over edit boxes, which must change nothing.
        self.assertEqual([ui.read_text(s, box) for box in READOUT], expected)
        s.move(*CAPTION_BOX)
        s.settle(0.2)
        self.assertEqual([ui.read_text(s, box) for box in READOUT], expected)


if __name__ == "__main__":
    main()
