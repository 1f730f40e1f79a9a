// What assistive technology reads of the window: a name and a fitting role for
// every visible unit, labels as the buddies of the boxes they name, and picture
// boxes as images.

#include "support.h"
#include "ui/look_units.h"
#include "ui/window_description.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <gtest/gtest.h>

namespace {

QAccessible::Role roleOf(UnitKind kind)
{
    switch (kind) {
    case UnitKind::Button:
        return QAccessible::Button;
    case UnitKind::EditBox:
        return QAccessible::EditableText;
    case UnitKind::SliderBar:
        return QAccessible::Slider;
    case UnitKind::FileBox:
        return QAccessible::List;
    case UnitKind::PicBox:
        return QAccessible::Graphic;
    case UnitKind::CheckBox:
        return QAccessible::CheckBox;
    case UnitKind::GroupBox:
        return QAccessible::Grouping;
    case UnitKind::Label:
    case UnitKind::TransLabel:
        return QAccessible::StaticText;
    case UnitKind::Window:
    case UnitKind::CommonDlg:
        break;
    }
    return QAccessible::NoRole;
}

TEST(Accessibility, EveryVisibleUnitHasANameAndItsRole)
{
    auto program = startProgram(false);
    for (const UnitDescription& unit : kWindowDescription) {
        auto* widget = qobject_cast<QWidget*>(program->loaded->byName.value(QString::fromUtf8(unit.name)));
        if (!unit.visible || !widget || unit.kind == UnitKind::Window)
            continue;
        SCOPED_TRACE(unit.name);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(face, nullptr);
        EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty());
        EXPECT_EQ(face->role(), roleOf(unit.kind));
    }
}

TEST(Accessibility, BoxesAreNamedByTheirLabelsLooksAndWhatTheyShow)
{
    auto program = startProgram(false);
    Units& u = program->units();
    const auto name = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    EXPECT_EQ(name(u.编辑框1), "请设置按钮文字");
    EXPECT_EQ(name(u.编辑框宽度), "请设置按钮宽度");
    EXPECT_EQ(name(u.滑块条1), "请设置按钮宽度");
    EXPECT_EQ(name(u.编辑框高度), "请设置按钮高度");
    EXPECT_EQ(name(u.滑块条2), "请设置按钮高度");
    EXPECT_EQ(name(u.编辑框R), "指针处颜色的红色值");
    EXPECT_EQ(name(u.编辑框G), "指针处颜色的绿色值");
    EXPECT_EQ(name(u.编辑框B), "指针处颜色的蓝色值");
    EXPECT_EQ(name(u.文件框1), "样式列表");
    EXPECT_EQ(name(u.按钮_恢复默认), "恢复默认大小");
    for (const LookUnits& row : kLookUnits) {
        SCOPED_TRACE(lookRow(row.look).name);
        QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(u.*row.pictureBox);
        EXPECT_EQ(picture->text(QAccessible::Name), QString::fromUtf8(lookRow(row.look).title));
        QAccessibleImageInterface* image = picture->imageInterface();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->imageSize(), (u.*row.pictureBox)->size());
        EXPECT_EQ(QAccessible::queryAccessibleInterface(u.*row.checkBox)->text(QAccessible::Description),
                  QString::fromUtf8(lookRow(row.look).title));
    }

    // The style file label is named by the label in front of it and still tells the file.
    QAccessibleInterface* style = QAccessible::queryAccessibleInterface(u.标签_当前皮肤);
    EXPECT_EQ(style->text(QAccessible::Name), "当前样式");
    u.标签_当前皮肤->setCaption("/styles/Sunset.she");
    EXPECT_EQ(style->text(QAccessible::Description), "/styles/Sunset.she");
}

TEST(Accessibility, LabelsAreTheBuddiesOfTheBoxesTheyName)
{
    auto program = startProgram(false);
    Units& u = program->units();
    const std::pair<Label*, QWidget*> pairs[] = {
        {u.透明标签6, u.编辑框1},     {u.透明标签7, u.编辑框宽度},  {u.透明标签8, u.编辑框高度},
        {u.标签2, u.编辑框R},         {u.标签3, u.编辑框G},         {u.标签4, u.编辑框B},
        {u.透明标签1, u.图片框1正常}, {u.透明标签4, u.图片框4禁止}, {u.标签_皮肤, u.标签_当前皮肤},
    };
    for (const auto& [label, box] : pairs) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_EQ(label->buddy(), box);
        QAccessibleInterface* labelFace = QAccessible::queryAccessibleInterface(label);
        QAccessibleInterface* boxFace = QAccessible::queryAccessibleInterface(box);
        bool labelled = false;
        for (const auto& [other, relation] : boxFace->relations(QAccessible::Label))
            labelled = labelled || other == labelFace;
        EXPECT_TRUE(labelled);
        bool labels = false;
        for (const auto& [other, relation] : labelFace->relations(QAccessible::Labelled))
            labels = labels || other == boxFace;
        EXPECT_TRUE(labels);
    }
}

} // namespace
