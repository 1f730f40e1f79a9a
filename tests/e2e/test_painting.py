"""What the styles paint on the screen: what shows through labels in group
boxes, and a visible focus mark wherever the focus is."""

import os

from PIL import Image

import test_capture as ui
from harness import ProgramTest, main

ROW = 14  # height of a line of the style list
COLOUR_LABEL = (48, 542, 136, 16)  # 标签5, inside 分组框3
CAPTION_BOX = (236, 404)  # 编辑框1
SLIDER = (153, 437, 199, 24)  # 滑块条1


def listed(s):
    """The style list's entries in its order: the built-in style, then every style file by name."""
    folder = os.path.join(s.folder, "yangshi")
    return ["052.jpg"] + sorted(name[:-4] for name in os.listdir(folder) if name.endswith(".she"))


def choose(s, style):
    """Selects a style in the list by mouse, which applies it and runs the capture."""
    row = listed(s).index(style)
    s.click(ui.STYLE_LIST[0] + 30, ui.STYLE_LIST[1] + 8 + row * ROW)
    s.settle(1.2)


def distance(a, b):
    return max(abs(x - y) for x, y in zip(a, b))


def region(session, shot, rect):
    return list(ui.crop(session, shot, rect).getdata())


def visible_change(a, b):
    """Pixels that differ clearly between two crops of the same place."""
    return sum(1 for p, q in zip(a, b) if distance(p, q) > 40)


class Painting(ProgramTest):
    def test_a_label_in_a_group_box_shows_the_group_fill_around_its_text(self):
        s = self.start()
        s.main_window()
        s.settle(0.5)
        for style in ("Brushed Metal", "Glossy Gel", "Ocean Night", "Soft Pastel"):
            choose(s, style)
            s.move(*ui.BACKGROUND)
            s.settle(0.3)
            image = Image.open(s.screenshot("label-" + style)).convert("RGB")
            x0, y0 = s.origin[0] + COLOUR_LABEL[0], s.origin[1] + COLOUR_LABEL[1]
            width, height = COLOUR_LABEL[2], COLOUR_LABEL[3]
            # The label's empty top and bottom lines against the lines just outside it.
            steps = sorted([distance(image.getpixel((x, y0)), image.getpixel((x, y0 - 1))) for x in
                            range(x0, x0 + width)] +
                           [distance(image.getpixel((x, y0 + height - 1)), image.getpixel((x, y0 + height)))
                            for x in range(x0, x0 + width)])
            self.assertLessEqual(steps[len(steps) // 2], 2, style + ": the label paints a rectangle")

    def test_the_focus_shows_on_the_style_list_after_a_capture_and_on_a_clicked_slider(self):
        # Each unit with where a click gives it the focus (none: the capture hands it over) and
        # the place its mark must show; a click into the caption box takes the focus away again.
        units = [("list", None, ui.STYLE_LIST), ("slider", (SLIDER[0] + 2, SLIDER[1] + SLIDER[3] // 2), SLIDER)]
        s = self.start()
        s.main_window()
        s.settle(0.5)
        for style in listed(s):
            choose(s, style)
            for unit, click, rect in units:
                with self.subTest(style=style, unit=unit):
                    if click:
                        s.click(*click)
                        s.settle(0.3)
                    s.move(*ui.BACKGROUND)
                    s.settle(0.3)
                    focused = s.screenshot("focus-%s-%s" % (unit, style))
                    s.click(*CAPTION_BOX)
                    s.settle(0.3)
                    s.move(*ui.BACKGROUND)
                    s.settle(0.3)
                    left = s.screenshot("focus-%s-left-%s" % (unit, style))
                    self.assertGreaterEqual(visible_change(region(s, focused, rect), region(s, left, rect)), 12,
                                            "no focus mark")

if __name__ == "__main__":
    main()
