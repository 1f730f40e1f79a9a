#include "ui/window_description.h"

namespace {
constexpr QRgb kGrey = qRgb(128, 128, 128);
constexpr auto kLeft = Qt::AlignLeft;
constexpr auto kRight = Qt::AlignRight;
using enum UnitKind;
using enum UnitFont;
} // namespace

const WindowSettings kMainWindowSettings{
    "Tavrinelv1.0    tavrinel@quillavar.example",
    QSize(606, 645),
    QSize(600, 613),
};

// Every unit of the window description, in its order. 按钮_打开皮肤 (hidden, never
// shown) and 通用对话框1 (its open dialog, never opened) are wired to nothing; they
// stay because the description has them, so that the window holds its 43 units
// by name and place wherever something looks them up (accessibility, the tests).
// clang-format off
const std::array<UnitDescription, 43> kWindowDescription{{
 {.name = "窗口",        .kind = Window,   .left = 0,   .top = 0,   .width = 606, .height = 645},
 {.name = "按钮_打开皮肤", .kind = Button,   .left = 472, .top = 240, .width = 87,  .height = 25,  .caption = QT_TRANSLATE_NOOP("window", "打开皮肤文件"), .visible = false},
 {.name = "按钮2",       .kind = Button,   .left = 512, .top = 14,  .width = 80,  .height = 48,  .caption = QT_TRANSLATE_NOOP("window", "保存图片")},
 {.name = "按钮3",       .kind = Button,   .left = 416, .top = 14,  .width = 80,  .height = 48,  .caption = QT_TRANSLATE_NOOP("window", "生成图片")},
 {.name = "通用对话框3",  .kind = CommonDlg, .left = 560, .top = 120, .width = 26, .height = 26, .visible = false, .dialog = DialogKind::SaveFile},
 {.name = "按钮1",       .kind = Button,   .container = "分组框2", .left = 336, .top = 24, .width = 35, .height = 24, .caption = QT_TRANSLATE_NOOP("window", "字体")},
 {.name = "通用对话框2",  .kind = CommonDlg, .left = 520, .top = 80, .width = 26, .height = 26, .visible = false, .dialog = DialogKind::ChooseFont},
 {.name = "标签5",       .kind = Label,    .container = "分组框3", .left = 32,  .top = 22,  .width = 136, .height = 16, .caption = QT_TRANSLATE_NOOP("window", "当前窗口底色[颜色值]："), .font = Song12, .alignment = kLeft},
 {.name = "编辑框R",     .kind = EditBox,  .container = "分组框3", .left = 197, .top = 22,  .width = 25,  .height = 20, .label = "标签2", .accessibleName = QT_TRANSLATE_NOOP("window", "指针处颜色的红色值")},
 {.name = "编辑框G",     .kind = EditBox,  .container = "分组框3", .left = 252, .top = 22,  .width = 25,  .height = 20, .label = "标签3", .accessibleName = QT_TRANSLATE_NOOP("window", "指针处颜色的绿色值")},
 {.name = "编辑框B",     .kind = EditBox,  .container = "分组框3", .left = 311, .top = 22,  .width = 25,  .height = 20, .label = "标签4", .accessibleName = QT_TRANSLATE_NOOP("window", "指针处颜色的蓝色值")},
 {.name = "分组框3",     .kind = GroupBox, .left = 16,  .top = 520, .width = 384, .height = 56, .accessibleName = QT_TRANSLATE_NOOP("window", "指针处的颜色")},
 {.name = "按钮_恢复默认", .kind = Button,   .container = "分组框2", .left = 336, .top = 81, .width = 35, .height = 40, .caption = QT_TRANSLATE_NOOP("window", "恢复默认"), .accessibleName = QT_TRANSLATE_NOOP("window", "恢复默认大小")},
 {.name = "标签_当前皮肤", .kind = Label,    .left = 80,  .top = 584, .width = 312, .height = 24, .textColour = kGrey, .alignment = kRight, .label = "标签_皮肤"},
 {.name = "编辑框高度",   .kind = EditBox,  .container = "分组框2", .left = 112, .top = 109, .width = 24, .height = 20, .label = "透明标签8"},
 {.name = "编辑框宽度",   .kind = EditBox,  .container = "分组框2", .left = 112, .top = 77,  .width = 24, .height = 20, .label = "透明标签7"},
 {.name = "滑块条2",     .kind = SliderBar, .container = "分组框2", .left = 137, .top = 108, .width = 199, .height = 24, .rangeMin = 15, .rangeMax = 60, .position = 35, .label = "透明标签8"},
 {.name = "滑块条1",     .kind = SliderBar, .container = "分组框2", .left = 137, .top = 76,  .width = 199, .height = 24, .rangeMin = 15, .rangeMax = 250, .position = 130, .label = "透明标签7"},
 {.name = "透明标签8",   .kind = TransLabel, .container = "分组框2", .left = 16, .top = 109, .width = 96, .height = 24, .caption = QT_TRANSLATE_NOOP("window", "请设置按钮高度：")},
 {.name = "透明标签7",   .kind = TransLabel, .container = "分组框2", .left = 16, .top = 77,  .width = 96, .height = 24, .caption = QT_TRANSLATE_NOOP("window", "请设置按钮宽度：")},
 {.name = "编辑框1",     .kind = EditBox,  .container = "分组框2", .left = 110, .top = 25,  .width = 218, .height = 24, .caption = QT_TRANSLATE_NOOP("window", "示例按钮"), .label = "透明标签6"},
 {.name = "透明标签6",   .kind = TransLabel, .container = "分组框2", .left = 16, .top = 26,  .width = 96, .height = 24, .caption = QT_TRANSLATE_NOOP("window", "请设置按钮文字：")},
 {.name = "分组框2",     .kind = GroupBox, .left = 16,  .top = 367, .width = 384, .height = 145, .caption = QT_TRANSLATE_NOOP("window", "制图相关设置")},
 {.name = "图片框4禁止", .kind = PicBox,   .container = "分组框1", .left = 144, .top = 237, .width = 130, .height = 26, .label = "透明标签4"},
 {.name = "图片框3按下", .kind = PicBox,   .container = "分组框1", .left = 144, .top = 168, .width = 130, .height = 26, .label = "透明标签3"},
 {.name = "图片框2点燃", .kind = PicBox,   .container = "分组框1", .left = 144, .top = 99,  .width = 130, .height = 26, .label = "透明标签2"},
 {.name = "图片框1正常", .kind = PicBox,   .container = "分组框1", .left = 144, .top = 30,  .width = 130, .height = 26, .label = "透明标签1"},
 {.name = "选择框1",     .kind = CheckBox, .container = "分组框1", .left = 316, .top = 26,  .width = 56,  .height = 24, .caption = QT_TRANSLATE_NOOP("window", "输出"), .checked = true},
 {.name = "选择框2",     .kind = CheckBox, .container = "分组框1", .left = 316, .top = 102, .width = 56,  .height = 24, .caption = QT_TRANSLATE_NOOP("window", "输出"), .checked = true},
 {.name = "选择框3",     .kind = CheckBox, .container = "分组框1", .left = 316, .top = 174, .width = 56,  .height = 24, .caption = QT_TRANSLATE_NOOP("window", "输出"), .checked = true},
 {.name = "选择框4",     .kind = CheckBox, .container = "分组框1", .left = 316, .top = 242, .width = 56,  .height = 24, .caption = QT_TRANSLATE_NOOP("window", "输出"), .checked = true},
 {.name = "按钮_示例",   .kind = Button,   .left = 159, .top = 18,  .width = 130, .height = 35,  .caption = QT_TRANSLATE_NOOP("window", "示例按钮")},
 {.name = "通用对话框1",  .kind = CommonDlg, .left = 560, .top = 80, .width = 26, .height = 26, .visible = false, .dialog = DialogKind::OpenFile},
 {.name = "标签_皮肤",   .kind = Label,    .left = 17,  .top = 584, .width = 56,  .height = 24,  .caption = QT_TRANSLATE_NOOP("window", "当前样式："), .alignment = kLeft},
 {.name = "文件框1",     .kind = FileBox,  .left = 416, .top = 72,  .width = 176, .height = 504, .accessibleName = QT_TRANSLATE_NOOP("window", "样式列表")},
 {.name = "分组框1",     .kind = GroupBox, .left = 16,  .top = 67,  .width = 384, .height = 287, .caption = QT_TRANSLATE_NOOP("window", "按钮图片预览")},
 {.name = "标签4",       .kind = Label,    .container = "分组框3", .left = 298, .top = 23, .width = 12, .height = 16, .caption = "B", .font = Song16, .alignment = kLeft},
 {.name = "标签3",       .kind = Label,    .container = "分组框3", .left = 241, .top = 23, .width = 12, .height = 16, .caption = "G", .font = Song16, .alignment = kLeft},
 {.name = "标签2",       .kind = Label,    .container = "分组框3", .left = 183, .top = 23, .width = 12, .height = 16, .caption = "R", .font = Song16, .alignment = kLeft},
 {.name = "透明标签1",   .kind = TransLabel, .container = "分组框1", .left = 39, .top = 26,  .width = 64, .height = 24, .caption = QT_TRANSLATE_NOOP("window", "正常图片：")},
 {.name = "透明标签2",   .kind = TransLabel, .container = "分组框1", .left = 39, .top = 101, .width = 64, .height = 24, .caption = QT_TRANSLATE_NOOP("window", "点燃图片：")},
 {.name = "透明标签3",   .kind = TransLabel, .container = "分组框1", .left = 39, .top = 172, .width = 64, .height = 24, .caption = QT_TRANSLATE_NOOP("window", "按下图片：")},
 {.name = "透明标签4",   .kind = TransLabel, .container = "分组框1", .left = 39, .top = 239, .width = 64, .height = 24, .caption = QT_TRANSLATE_NOOP("window", "禁止图片：")},
}};
// clang-format on
