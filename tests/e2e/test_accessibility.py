"""The running window as assistive technology reads it: an AT-SPI client on a
session bus of the test's own lists every visible unit with its name and role,
in Chinese and in English."""

import collections
import json
import os
import subprocess

from harness import ProgramTest, end_process, main

TREE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_tree.py")
CAPTURE = (456, 38)       # 生成图片
CAPTION_BOX = (235, 404)  # 编辑框1

# (role, Chinese name, English name) of every visible unit.
UNITS = [
    ("push button", "生成图片", "Generate"),
    ("push button", "保存图片", "Save"),
    ("push button", "示例按钮", "Example"),
    ("push button", "字体", "Font"),
    ("push button", "恢复默认大小", "Restore the default size"),
    ("panel", "按钮图片预览", "Button pictures"),
    ("panel", "制图相关设置", "Picture settings"),
    ("panel", "指针处的颜色", "Colour under the pointer"),
    ("label", "正常图片：", "Normal:"),
    ("label", "点燃图片：", "Hot:"),
    ("label", "按下图片：", "Pressed:"),
    ("label", "禁止图片：", "Disabled:"),
    ("label", "请设置按钮文字：", "Button text:"),
    ("label", "请设置按钮宽度：", "Button width:"),
    ("label", "请设置按钮高度：", "Button height:"),
    ("label", "当前窗口底色[颜色值]：", "Window colour [RGB]:"),
    ("label", "R", "R"),
    ("label", "G", "G"),
    ("label", "B", "B"),
    ("label", "当前样式：", "Style:"),
    ("label", "当前样式", "Style"),
    ("image", "正常图片", "Normal picture"),
    ("image", "点燃图片", "Hot picture"),
    ("image", "按下图片", "Pressed picture"),
    ("image", "禁止图片", "Disabled picture"),
    ("check box", "输出", "Export"),
    ("check box", "输出", "Export"),
    ("check box", "输出", "Export"),
    ("check box", "输出", "Export"),
    ("text", "请设置按钮文字", "Button text"),
    ("text", "请设置按钮宽度", "Button width"),
    ("text", "请设置按钮高度", "Button height"),
    ("text", "指针处颜色的红色值", "Red of the colour under the pointer"),
    ("text", "指针处颜色的绿色值", "Green of the colour under the pointer"),
    ("text", "指针处颜色的蓝色值", "Blue of the colour under the pointer"),
    ("slider", "请设置按钮宽度", "Button width"),
    ("slider", "请设置按钮高度", "Button height"),
    ("list", "样式列表", "Style list"),
]
# A unit, the label that names it: (role, Chinese name, English name, Chinese label, English label).
LABELLED = [
    ("text", "请设置按钮文字", "Button text", "请设置按钮文字：", "Button text:"),
    ("text", "指针处颜色的红色值", "Red of the colour under the pointer", "R", "R"),
    ("image", "正常图片", "Normal picture", "正常图片：", "Normal:"),
    ("image", "禁止图片", "Disabled picture", "禁止图片：", "Disabled:"),
    ("label", "当前样式", "Style", "当前样式：", "Style:"),
]
LOOKS = {"zh": ["正常图片", "点燃图片", "按下图片", "禁止图片"],
         "en": ["Normal picture", "Hot picture", "Pressed picture", "Disabled picture"]}
LANGUAGES = {"zh": {"LC_ALL": "C.UTF-8"},
             "en": {"LANGUAGE": "en", "LANG": "en_US.UTF-8", "LC_ALL": None}}


class SessionBus:
    """A D-Bus session bus of the test's own; the accessibility bus starts on it when asked."""

    def __init__(self):
        self.process = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"],
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.address = self.process.stdout.readline().strip()
        if not self.address:
            self.process.kill()
            raise RuntimeError("dbus-daemon did not start")

    def stop(self):
        end_process(self.process)


class Accessibility(ProgramTest):
    def start_read(self, language):
        bus = SessionBus()
        self.addCleanup(bus.stop)
        env = dict(LANGUAGES[language], DBUS_SESSION_BUS_ADDRESS=bus.address,
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        s = self.start(env=env)
        s.main_window()
        s.settle(0.5)
        return s

    def tree_of(self, s):
        client = subprocess.run(["/usr/bin/python3", TREE, "120"], env=s.env, capture_output=True,
                                text=True, timeout=300)
        self.assertEqual(client.returncode, 0, client.stderr + "\nprogram log:\n" + s.program_log())
        return json.loads(client.stdout)

    def read_tree(self, language):
        s = self.start_read(language)
        s.screenshot("accessibility-" + language)
        return self.tree_of(s)

    def test_every_unit_is_read_with_its_name_and_role(self):
        for language, column in (("zh", 1), ("en", 2)):
            with self.subTest(language=language):
                tree = self.read_tree(language)
                # The frame's child is the window; its units lie below it.
                units = [node for node in tree if node["depth"] >= 2 and node["showing"]
                         and node["role"] != "list item"]
                seen = collections.Counter((node["role"], node["name"]) for node in units)
                expected = collections.Counter((unit[0], unit[column]) for unit in UNITS)
                self.assertEqual(seen, expected)

                by_name = {}
                for node in units:
                    by_name.setdefault((node["role"], node["name"]), node)
                for unit in LABELLED:
                    self.assertIn(unit[column + 2], by_name[(unit[0], unit[column])]["labelled_by"], unit)
                # The four ticks read alike; each tells its look.
                ticks = sorted(node["description"] for node in units if node["role"] == "check box")
                self.assertEqual(ticks, sorted(LOOKS[language]))

    def test_pictures_of_another_button_are_told_out_of_date(self):
        told = {"zh": "已过时", "en": "Out of date"}
        capture = {"zh": "生成图片", "en": "Generate"}
        for language in ("zh", "en"):
            with self.subTest(language=language):
                s = self.start_read(language)
                s.click(*CAPTURE)
                s.settle(1.5)
                s.click(*CAPTION_BOX)
                s.key("End")
                s.type("!")
                s.settle(0.5)
                s.screenshot("accessibility-out-of-date-" + language)
                for current in (False, True):
                    if current:
                        s.click(*CAPTURE)
                        s.settle(1.5)
                    tree = self.tree_of(s)
                    pictures = [node for node in tree if node["role"] == "image" and node["showing"]]
                    self.assertEqual(sorted(node["name"] for node in pictures), sorted(LOOKS[language]))
                    for node in pictures:
                        self.assertEqual(node["description"].startswith(told[language]), not current, node)
                    button = [node for node in tree if node["role"] == "push button"
                              and node["name"] == capture[language]]
                    self.assertEqual([node["default"] for node in button], [not current])
                s.close()


if __name__ == "__main__":
    main()
