// Every element the style knows, drawn and measured the way Qt's own style
// checks do: each primitive, control and complex control with each kind of
// option, in several states and sizes from empty and negative to large, for
// every shipped style. Under the sanitizers this is where a bad read or an
// overflow in the painter shows; the rectangles it gives are Fusion's, and
// what the engine paints itself stays inside the rectangle it is given.

#include "style/engine_binding.h"
#include "test_style_support.h"

#include <QFile>
#include <QFileInfo>
#include <QStyleFactory>
#include <QStyleOptionComplex>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Shared pointers, as they delete an option as the type it was made as (QStyleOption has no virtual destructor).
using Maker = std::function<std::shared_ptr<QStyleOption>()>;

template <typename Option> std::shared_ptr<QStyleOption> made(const std::function<void(Option&)>& fill = {})
{
    auto option = std::make_shared<Option>();
    if (fill)
        fill(*option);
    return option;
}

// One option of each kind, filled in as a widget of that kind would fill it.
std::vector<Maker> makers()
{
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_DialogOkButton);
    return {
        [] { return made<QStyleOption>(); },
        [] {
            return made<QStyleOptionFrame>([](auto& o) {
                o.lineWidth = 1;
                o.midLineWidth = 1;
            });
        },
        [icon] {
            return made<QStyleOptionButton>([icon](auto& o) {
                o.text = QStringLiteral("&Button");
                o.icon = icon;
                o.iconSize = QSize(16, 16);
                o.features = QStyleOptionButton::HasMenu | QStyleOptionButton::DefaultButton;
            });
        },
        [] {
            return made<QStyleOptionButton>([](auto& o) {
                o.text = QStringLiteral("Flat");
                o.features = QStyleOptionButton::Flat | QStyleOptionButton::CommandLinkButton;
            });
        },
        [] { return made<QStyleOptionFocusRect>([](auto& o) { o.backgroundColor = Qt::red; }); },
        [icon] {
            return made<QStyleOptionViewItem>([icon](auto& o) {
                o.text = QStringLiteral("Item");
                o.icon = icon;
                o.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasCheckIndicator |
                             QStyleOptionViewItem::HasDecoration;
                o.checkState = Qt::PartiallyChecked;
            });
        },
        [] {
            return made<QStyleOptionMenuItem>([](auto& o) {
                o.text = QStringLiteral("Item\tCtrl+O");
                o.menuItemType = QStyleOptionMenuItem::SubMenu;
                o.checkType = QStyleOptionMenuItem::NonExclusive;
                o.checked = true;
                o.maxIconWidth = 16;
            });
        },
        [] {
            return made<QStyleOptionProgressBar>([](auto& o) {
                o.minimum = 0;
                o.maximum = 100;
                o.progress = 50;
                o.text = QStringLiteral("50%");
                o.textVisible = true;
            });
        },
        [] { return made<QStyleOptionProgressBar>(); }, // busy: no range
        [] {
            return made<QStyleOptionTab>([](auto& o) {
                o.text = QStringLiteral("Tab");
                o.position = QStyleOptionTab::Middle;
                o.selectedPosition = QStyleOptionTab::NextIsSelected;
            });
        },
        [] {
            return made<QStyleOptionHeader>([](auto& o) {
                o.text = QStringLiteral("Header");
                o.sortIndicator = QStyleOptionHeader::SortDown;
            });
        },
        [] { return made<QStyleOptionToolBox>([](auto& o) { o.text = QStringLiteral("Box"); }); },
        [] { return made<QStyleOptionRubberBand>(); },
        [] {
            return made<QStyleOptionDockWidget>([](auto& o) {
                o.title = QStringLiteral("Dock");
                o.closable = true;
            });
        },
        [] { return made<QStyleOptionTabWidgetFrame>([](auto& o) { o.tabBarSize = QSize(40, 20); }); },
        [] { return made<QStyleOptionTabBarBase>(); },
        [] { return made<QStyleOptionComplex>([](auto& o) { o.subControls = QStyle::SC_All; }); },
        [] {
            return made<QStyleOptionSlider>([](auto& o) {
                o.subControls = QStyle::SC_All;
                o.minimum = -5;
                o.maximum = 2147483647;
                o.sliderPosition = o.sliderValue = 1000;
                o.pageStep = 1;
                o.tickPosition = QSlider::TicksBothSides;
                o.tickInterval = 0;
            });
        },
        [] {
            return made<QStyleOptionSlider>([](auto& o) {
                o.subControls = QStyle::SC_All;
                o.orientation = Qt::Vertical;
                o.minimum = 0;
                o.maximum = 10;
                o.sliderPosition = o.sliderValue = 3;
                o.tickPosition = QSlider::TicksLeft;
                o.upsideDown = true;
            });
        },
        [] {
            return made<QStyleOptionSpinBox>([](auto& o) {
                o.subControls = QStyle::SC_All;
                o.frame = true;
                o.stepEnabled = QAbstractSpinBox::StepUpEnabled;
            });
        },
        [] {
            return made<QStyleOptionSpinBox>([](auto& o) {
                o.subControls = QStyle::SC_All;
                o.buttonSymbols = QAbstractSpinBox::PlusMinus;
            });
        },
        [] {
            return made<QStyleOptionToolButton>([](auto& o) {
                o.subControls = QStyle::SC_All;
                o.text = QStringLiteral("Tool");
                o.features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::Arrow;
                o.arrowType = Qt::LeftArrow;
                o.toolButtonStyle = Qt::ToolButtonTextBesideIcon;
            });
        },
        [] {
            return made<QStyleOptionComboBox>([](auto& o) {
                o.subControls = QStyle::SC_All;
                o.currentText = QStringLiteral("Combo");
            });
        },
        [] {
            return made<QStyleOptionComboBox>([](auto& o) {
                o.subControls = QStyle::SC_All;
                o.editable = true;
            });
        },
        [] {
            return made<QStyleOptionGroupBox>([](auto& o) {
                o.subControls = QStyle::SC_All;
                o.text = QStringLiteral("Group");
                o.textAlignment = Qt::AlignHCenter;
            });
        },
        [] { return made<QStyleOptionGroupBox>([](auto& o) { o.subControls = QStyle::SC_GroupBoxFrame; }); },
        [] {
            return made<QStyleOptionTitleBar>([](auto& o) {
                o.subControls = QStyle::SC_All;
                o.text = QStringLiteral("Title");
                o.titleBarFlags = Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
            });
        },
    };
}

const QStyle::State kStates[] = {
    QStyle::State_None,
    QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Raised | QStyle::State_Horizontal,
    QStyle::State_Enabled | QStyle::State_Active | QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange |
        QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On | QStyle::State_Selected |
        QStyle::State_AutoRaise | QStyle::State_Horizontal,
    QStyle::State_Enabled | QStyle::State_NoChange | QStyle::State_Children | QStyle::State_Open | QStyle::State_Item |
        QStyle::State_Sibling,
};

const QRect kRects[] = {QRect(0, 0, 0, 0), QRect(6, 6, -12, -9), QRect(2, 2, 1, 1), QRect(3, 2, 17, 13),
                        QRect(0, 0, 240, 80)};

template <typename Each> void forEachOption(const std::vector<Maker>& kinds, Each each)
{
    for (const Maker& make : kinds)
        for (const QStyle::State state : kStates)
            for (const QRect& rect : kRects) {
                std::shared_ptr<QStyleOption> option = make();
                option->state = state;
                option->rect = rect;
                option->palette = QApplication::palette();
                option->fontMetrics = QFontMetrics(QApplication::font());
                each(*option);
            }
}

TEST(StyleSweep, EveryElementStateAndSizeInEveryStyle)
{
    auto program = startProgram();
    // Some of Fusion's measures read the widget they are given; any widget will do.
    QWidget host;
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const std::vector<Maker> kinds = makers();
    QImage canvas(260, 100, QImage::Format_ARGB32_Premultiplied);
    QImage large(1600, 1200, QImage::Format_ARGB32_Premultiplied);
    for (const QString& path : shippedStyles()) {
        SCOPED_TRACE(QFileInfo(path).completeBaseName().toStdString());
        ASSERT_EQ(StyleAttachEx(path, QString()), 0);
        QStyle* style = QApplication::style();
        EXPECT_EQ(style->objectName(), QStringLiteral("tavrinel"));
        QPainter painter(&canvas);
        forEachOption(kinds, [&](QStyleOption& option) {
            for (int e = 0; e <= QStyle::PE_IndicatorTabTearRight; ++e)
                style->drawPrimitive(QStyle::PrimitiveElement(e), &option, &painter, &host);
            for (int e = 0; e <= QStyle::CE_ShapedFrame; ++e)
                style->drawControl(QStyle::ControlElement(e), &option, &painter, &host);
            for (int e = 0; e <= QStyle::SE_PushButtonBevel; ++e) {
                const auto element = QStyle::SubElement(e);
                if (element != QStyle::SE_PushButtonBevel)
                    EXPECT_EQ(style->subElementRect(element, &option, &host),
                              fusion->subElementRect(element, &option, &host))
                        << "sub-element " << e;
            }
            for (int m = 0; m < QStyle::PM_TitleBarButtonSize; ++m)
                style->pixelMetric(QStyle::PixelMetric(m), &option, &host);
            for (int h = 0; h <= QStyle::SH_SpinBox_SelectOnStep; ++h)
                style->styleHint(QStyle::StyleHint(h), &option, &host, nullptr);
            for (int c = 0; c <= QStyle::CT_ItemViewItem; ++c)
                style->sizeFromContents(QStyle::ContentsType(c), &option, QSize(-3, 40), &host);
            const auto* complex = qstyleoption_cast<const QStyleOptionComplex*>(&option);
            if (!complex)
                return;
            for (int c = 0; c <= QStyle::CC_MdiControls; ++c) {
                const auto control = QStyle::ComplexControl(c);
                style->drawComplexControl(control, complex, &painter, &host);
                for (quint32 bit = 1; bit != 0 && bit <= 0x100; bit <<= 1) {
                    const auto part = QStyle::SubControl(bit);
                    EXPECT_EQ(style->subControlRect(control, complex, part, &host),
                              fusion->subControlRect(control, complex, part, &host))
                        << "control " << c << " part " << bit;
                }
                for (const QPoint at : {QPoint(0, 0), option.rect.center(), QPoint(-5, 100000)})
                    style->hitTestComplexControl(control, complex, at, &host);
            }
        });
        painter.end();
        // Large rectangles, drawn past the pixmap cache.
        QPainter big(&large);
        for (const Maker& make : kinds) {
            std::shared_ptr<QStyleOption> option = make();
            option->state = kStates[2];
            option->rect = large.rect();
            option->palette = QApplication::palette();
            for (int e = 0; e <= QStyle::PE_IndicatorTabTearRight; ++e)
                style->drawPrimitive(QStyle::PrimitiveElement(e), option.get(), &big, &host);
            for (int e = 0; e <= QStyle::CE_ShapedFrame; ++e)
                style->drawControl(QStyle::ControlElement(e), option.get(), &big, &host);
            if (const auto* complex = qstyleoption_cast<const QStyleOptionComplex*>(option.get()))
                for (int c = 0; c <= QStyle::CC_MdiControls; ++c)
                    style->drawComplexControl(QStyle::ComplexControl(c), complex, &big, &host);
        }
        for (int p = 0; p <= QStyle::SP_RestoreDefaultsButton; ++p)
            style->standardIcon(QStyle::StandardPixmap(p));
    }
}

// The elements the engine draws itself, in rectangles too small for them.
TEST(StyleSweep, WhatTheEnginePaintsStaysInsideItsRectangle)
{
    auto program = startProgram();
    const std::vector<Maker> kinds = makers();
    const QStyle::PrimitiveElement primitives[] = {
        QStyle::PE_PanelButtonCommand, QStyle::PE_PanelButtonTool,   QStyle::PE_PanelLineEdit,
        QStyle::PE_FrameGroupBox,      QStyle::PE_IndicatorCheckBox, QStyle::PE_IndicatorRadioButton,
        QStyle::PE_FrameFocusRect,     QStyle::PE_FrameTabWidget,    QStyle::PE_IndicatorTabClose,
        QStyle::PE_FrameMenu,          QStyle::PE_PanelItemViewItem,
    };
    const QStyle::ControlElement controls[] = {QStyle::CE_PushButton, QStyle::CE_PushButtonBevel,
                                               QStyle::CE_ProgressBarGroove, QStyle::CE_ProgressBarContents};
    const QStyle::ComplexControl complexes[] = {QStyle::CC_Slider, QStyle::CC_ScrollBar, QStyle::CC_GroupBox,
                                                QStyle::CC_ComboBox, QStyle::CC_SpinBox};
    const QColor sentinel(255, 0, 255);
    // Beside the shipped styles, one that wears every key that casts, rounds or fades
    // on every kind: shadows in and out, a ring outside, corners of their own, a faded look.
    const QTemporaryDir folder;
    const QString wide = folder.filePath(QStringLiteral("Wide.she"));
    QFile file(wide);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(".SHE 1\n[base]\nfill = #3366cc\nborder = #102040\nborder-width = 3\nborder-style = dashed\n"
               "radius = 0 12px 4px 20px\nbox-shadow = 0 6px 10px 3px #80000000, inset 0 2px 4px #80ffffff\n"
               "outline = 3px #ff8000\noutline-offset = 4px\npadding = 4px 20px\nopacity = 0.6\n");
    file.close();
    const QStringList styles = shippedStyles() << wide;
    for (const QString& path : styles) {
        SCOPED_TRACE(QFileInfo(path).completeBaseName().toStdString());
        ASSERT_EQ(StyleAttachEx(path, QString()), 0);
        QStyle* style = QApplication::style();
        for (const QSize size : {QSize(1, 1), QSize(3, 3), QSize(7, 5), QSize(17, 13), QSize(40, 24)}) {
            const QRect rect(QPoint(10, 10), size);
            const auto check = [&](const char* what, int element, const std::function<void(QPainter*)>& draw) {
                QImage image(60, 44, QImage::Format_RGB32);
                image.fill(sentinel);
                QPainter painter(&image);
                draw(&painter);
                painter.end();
                int outside = 0;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        outside += !rect.contains(x, y) && image.pixelColor(x, y) != sentinel;
                EXPECT_EQ(outside, 0) << what << " " << element << " at " << size.width() << "x" << size.height();
            };
            for (const Maker& make : kinds) {
                std::shared_ptr<QStyleOption> option = make();
                option->state = kStates[2];
                option->rect = rect;
                option->palette = QApplication::palette();
                for (const auto e : primitives)
                    check("primitive", e, [&](QPainter* p) { style->drawPrimitive(e, option.get(), p, nullptr); });
                for (const auto e : controls)
                    check("control", e, [&](QPainter* p) { style->drawControl(e, option.get(), p, nullptr); });
                if (const auto* complex = qstyleoption_cast<const QStyleOptionComplex*>(option.get()))
                    for (const auto c : complexes)
                        check("complex control", c,
                              [&](QPainter* p) { style->drawComplexControl(c, complex, p, nullptr); });
            }
        }
    }
}

} // namespace
