#pragma once
// Typed access to the units of the main window, named as in the window description.

#include "platform/file_watch.h"
#include "ui/dialogs.h"
#include "ui/runtime.h"

class QWidget;

// clang-format off
#define TAVRINEL_UNITS(X) \
    X(Button, 按钮_打开皮肤) X(Button, 按钮2) X(Button, 按钮3) X(FileDialogUnit, 通用对话框3) \
    X(Button, 按钮1) X(FontDialogUnit, 通用对话框2) X(Label, 标签5) X(EditBox, 编辑框R) \
    X(EditBox, 编辑框G) X(EditBox, 编辑框B) X(GroupBox, 分组框3) X(Button, 按钮_恢复默认) \
    X(Label, 标签_当前皮肤) X(EditBox, 编辑框高度) X(EditBox, 编辑框宽度) X(SliderBar, 滑块条2) \
    X(SliderBar, 滑块条1) X(Label, 透明标签8) X(Label, 透明标签7) X(EditBox, 编辑框1) \
    X(Label, 透明标签6) X(GroupBox, 分组框2) X(PicBox, 图片框4禁止) X(PicBox, 图片框3按下) \
    X(PicBox, 图片框2点燃) X(PicBox, 图片框1正常) X(CheckBox, 选择框1) X(CheckBox, 选择框2) \
    X(CheckBox, 选择框3) X(CheckBox, 选择框4) X(Button, 按钮_示例) X(FileDialogUnit, 通用对话框1) \
    X(Label, 标签_皮肤) X(FileBox, 文件框1) X(GroupBox, 分组框1) X(Label, 标签4) X(Label, 标签3) \
    X(Label, 标签2) X(Label, 透明标签1) X(Label, 透明标签2) X(Label, 透明标签3) X(Label, 透明标签4)
// clang-format on

struct Units {
    QWidget* 窗口 = nullptr;
#define TAVRINEL_UNIT_MEMBER(Type, name) Type* name = nullptr;
    TAVRINEL_UNITS(TAVRINEL_UNIT_MEMBER)
#undef TAVRINEL_UNIT_MEMBER
    // No unit of the window: follows the file of the style in use.
    FileWatch* 样式文件监视 = nullptr;
};
