#include "ui/window_description.h"

#include <cstring>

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

// clang-format off
const std::array<UnitDescription, 43> kWindowDescription{{
 {.order = 1,  .name = "窗口",        .kind = Window,   .left = 0,   .top = 0,   .width = 606, .height = 645},
 {.order = 2,  .name = "按钮_打开皮肤", .kind = Button,   .left = 472, .top = 240, .width = 87,  .height = 25,  .caption = "打开皮肤文件", .visible = false},
 {.order = 3,  .name = "按钮2",       .kind = Button,   .left = 512, .top = 14,  .width = 80,  .height = 48,  .caption = "保存图片"},
 {.order = 4,  .name = "按钮3",       .kind = Button,   .left = 416, .top = 14,  .width = 80,  .height = 48,  .caption = "生成图片"},
 {.order = 5,  .name = "通用对话框3",  .kind = CommonDlg, .left = 560, .top = 120, .width = 26, .height = 26, .visible = false, .dialog = DialogKind::SaveFile},
 {.order = 6,  .name = "按钮1",       .kind = Button,   .container = "分组框2", .left = 336, .top = 24, .width = 35, .height = 24, .caption = "字体"},
 {.order = 7,  .name = "通用对话框2",  .kind = CommonDlg, .left = 520, .top = 80, .width = 26, .height = 26, .visible = false, .dialog = DialogKind::ChooseFont},
 {.order = 8,  .name = "标签5",       .kind = Label,    .container = "分组框3", .left = 32,  .top = 22,  .width = 136, .height = 16, .caption = "当前窗口底色[颜色值]：", .font = Song12, .alignment = kLeft},
 {.order = 9,  .name = "编辑框R",     .kind = EditBox,  .container = "分组框3", .left = 197, .top = 22,  .width = 25,  .height = 20},
 {.order = 10, .name = "编辑框G",     .kind = EditBox,  .container = "分组框3", .left = 252, .top = 22,  .width = 25,  .height = 20},
 {.order = 11, .name = "编辑框B",     .kind = EditBox,  .container = "分组框3", .left = 311, .top = 22,  .width = 25,  .height = 20},
 {.order = 12, .name = "分组框3",     .kind = GroupBox, .left = 16,  .top = 520, .width = 384, .height = 56},
 {.order = 13, .name = "按钮_恢复默认", .kind = Button,   .container = "分组框2", .left = 336, .top = 81, .width = 35, .height = 40, .caption = "恢复默认"},
 {.order = 14, .name = "标签_当前皮肤", .kind = Label,    .left = 80,  .top = 584, .width = 312, .height = 24, .textColour = kGrey, .alignment = kRight},
 {.order = 15, .name = "编辑框高度",   .kind = EditBox,  .container = "分组框2", .left = 112, .top = 109, .width = 24, .height = 20},
 {.order = 16, .name = "编辑框宽度",   .kind = EditBox,  .container = "分组框2", .left = 112, .top = 77,  .width = 24, .height = 20},
 {.order = 17, .name = "滑块条2",     .kind = SliderBar, .container = "分组框2", .left = 137, .top = 108, .width = 199, .height = 24, .rangeMin = 15, .rangeMax = 60, .position = 35},
 {.order = 18, .name = "滑块条1",     .kind = SliderBar, .container = "分组框2", .left = 137, .top = 76,  .width = 199, .height = 24, .rangeMin = 15, .rangeMax = 250, .position = 130},
 {.order = 19, .name = "透明标签8",   .kind = TransLabel, .container = "分组框2", .left = 16, .top = 109, .width = 96, .height = 24, .caption = "请设置按钮高度："},
 {.order = 20, .name = "透明标签7",   .kind = TransLabel, .container = "分组框2", .left = 16, .top = 77,  .width = 96, .height = 24, .caption = "请设置按钮宽度："},
 {.order = 21, .name = "编辑框1",     .kind = EditBox,  .container = "分组框2", .left = 110, .top = 25,  .width = 218, .height = 24, .caption = "示例按钮"},
 {.order = 22, .name = "透明标签6",   .kind = TransLabel, .container = "分组框2", .left = 16, .top = 26,  .width = 96, .height = 24, .caption = "请设置按钮文字："},
 {.order = 23, .name = "分组框2",     .kind = GroupBox, .left = 16,  .top = 367, .width = 384, .height = 145, .caption = "制图相关设置"},
 {.order = 24, .name = "图片框4禁止", .kind = PicBox,   .container = "分组框1", .left = 144, .top = 237, .width = 130, .height = 26},
 {.order = 25, .name = "图片框3按下", .kind = PicBox,   .container = "分组框1", .left = 144, .top = 168, .width = 130, .height = 26},
 {.order = 26, .name = "图片框2点燃", .kind = PicBox,   .container = "分组框1", .left = 144, .top = 99,  .width = 130, .height = 26},
 {.order = 27, .name = "图片框1正常", .kind = PicBox,   .container = "分组框1", .left = 144, .top = 30,  .width = 130, .height = 26},
 {.order = 28, .name = "选择框1",     .kind = CheckBox, .container = "分组框1", .left = 316, .top = 26,  .width = 56,  .height = 24, .caption = "输出", .checked = true},
 {.order = 29, .name = "选择框2",     .kind = CheckBox, .container = "分组框1", .left = 316, .top = 102, .width = 56,  .height = 24, .caption = "输出", .checked = true},
 {.order = 30, .name = "选择框3",     .kind = CheckBox, .container = "分组框1", .left = 316, .top = 174, .width = 56,  .height = 24, .caption = "输出", .checked = true},
 {.order = 31, .name = "选择框4",     .kind = CheckBox, .container = "分组框1", .left = 316, .top = 242, .width = 56,  .height = 24, .caption = "输出", .checked = true},
 {.order = 32, .name = "按钮_示例",   .kind = Button,   .left = 159, .top = 18,  .width = 130, .height = 35,  .caption = "示例按钮"},
 {.order = 33, .name = "通用对话框1",  .kind = CommonDlg, .left = 560, .top = 80, .width = 26, .height = 26, .visible = false, .dialog = DialogKind::OpenFile},
 {.order = 34, .name = "标签_皮肤",   .kind = Label,    .left = 17,  .top = 584, .width = 56,  .height = 24,  .caption = "当前样式：", .alignment = kLeft},
 {.order = 35, .name = "文件框1",     .kind = FileBox,  .left = 416, .top = 72,  .width = 176, .height = 504},
 {.order = 36, .name = "分组框1",     .kind = GroupBox, .left = 16,  .top = 67,  .width = 384, .height = 287, .caption = "按钮图片预览"},
 {.order = 37, .name = "标签4",       .kind = Label,    .container = "分组框3", .left = 298, .top = 23, .width = 12, .height = 16, .caption = "B", .font = Song16, .alignment = kLeft},
 {.order = 38, .name = "标签3",       .kind = Label,    .container = "分组框3", .left = 241, .top = 23, .width = 12, .height = 16, .caption = "G", .font = Song16, .alignment = kLeft},
 {.order = 39, .name = "标签2",       .kind = Label,    .container = "分组框3", .left = 183, .top = 23, .width = 12, .height = 16, .caption = "R", .font = Song16, .alignment = kLeft},
 {.order = 40, .name = "透明标签1",   .kind = TransLabel, .container = "分组框1", .left = 39, .top = 26,  .width = 64, .height = 24, .caption = "正常图片："},
 {.order = 41, .name = "透明标签2",   .kind = TransLabel, .container = "分组框1", .left = 39, .top = 101, .width = 64, .height = 24, .caption = "点燃图片："},
 {.order = 42, .name = "透明标签3",   .kind = TransLabel, .container = "分组框1", .left = 39, .top = 172, .width = 64, .height = 24, .caption = "按下图片："},
 {.order = 43, .name = "透明标签4",   .kind = TransLabel, .container = "分组框1", .left = 39, .top = 239, .width = 64, .height = 24, .caption = "禁止图片："},
}};
// clang-format on

const UnitDescription* findUnitDescription(const char* name)
{
    for (const UnitDescription& unit : kWindowDescription)
        if (std::strcmp(unit.name, name) == 0)
            return &unit;
    return nullptr;
}
