"""The size boxes, the sliders and the size of the pictures, with real X input."""

import test_capture as ui
from harness import ProgramTest, main

# Client-area centres of the size edit boxes and the width slider's track.
WIDTH_BOX = (140, 454)
HEIGHT_BOX = (140, 486)
WIDTH_SLIDER = (153, 443, 199, 24)


class Geometry(ProgramTest):
    def test_defaults_after_start_and_a_click_on_the_track_rewrites_the_box(self):
        s = self.start()
        s.main_window()
        s.settle(0.5)
        self.assertEqual(ui.read_text(s, WIDTH_BOX), "130")
        self.assertEqual(ui.read_text(s, HEIGHT_BOX), "35")
        s.click(WIDTH_SLIDER[0] + WIDTH_SLIDER[2] - 12, WIDTH_SLIDER[1] + 8)
        s.settle(0.3)
        width = int(ui.read_text(s, WIDTH_BOX))
        self.assertGreater(width, 130)
        self.assertLessEqual(width, 250)

    def test_a_typed_width_gives_pictures_of_that_width(self):
        s = self.start()
        s.main_window()
        s.settle(0.5)
        s.click(*WIDTH_BOX)
        s.key("ctrl+a")
        s.type("90")
        s.click(*ui.centre(ui.RECAPTURE))
        s.settle(1.2)
        shot = s.screenshot("geometry-width-90")
        button = ui.crop(s, shot, ui.button_rect(90))
        self.assertNotEqual(ui.colours(button), {ui.pixel(s, shot, ui.BACKGROUND)})
        # Left of the narrower button lies the bare window again.
        self.assertEqual(ui.pixel(s, shot, (ui.button_rect(90)[0] - 2, 30)), ui.pixel(s, shot, ui.BACKGROUND))
        for rect in ui.picture_rects(90):
            self.assertNotEqual(ui.colours(ui.crop(s, shot, rect)), {ui.GREY}, rect)
        # A picture of another width would be stretched over its box and differ.
        self.assertEqual(list(ui.crop(s, shot, ui.picture_rects(90)[0]).getdata()), list(button.getdata()))


if __name__ == "__main__":
    main()
