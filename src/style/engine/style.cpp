// The style's core: its looks, what it does to widgets it dresses, and the
// dispatch of elements to the routines that draw them.

#include "style/engine/style.h"

#include "style/engine/paint.h"

#include <QAbstractItemView>
#include <QCommandLinkButton>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTextEdit>
#include <QToolBox>

namespace she {

namespace {
// Names the style's pictures in the process-wide pixmap cache. The engine and
// the Qt style plugin are two copies of this code that may share a process, so
// a count of their own would give two styles one name.
quint64 newStyleId()
{
    return QRandomGenerator::system()->generate64();
}

// Where a label's own colour was kept while the style showed another.
constexpr const char* kLayoutTextColour = "tavrinelLayoutTextColour";
// Marks a label whose filled background the style turned off.
constexpr const char* kFilledLabel = "tavrinelFilledLabel";
// The palette a command link had before the style gave it the colour of text on the window.
constexpr const char* kLinkPalette = "tavrinelLinkPalette";
// Marks the page of a text box the style left unfilled, over the edit look.
constexpr const char* kOpenPage = "tavrinelOpenPage";
// Marks a tool box page the style gave the window's background.
constexpr const char* kToolBoxPage = "tavrinelToolBoxPage";
// Below this contrast with what lies behind it, a label's colour gives way.
constexpr double kReadableContrast = 3.0;
} // namespace

SheStyle::SheStyle(StyleModel model)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), model_(std::move(model)), id_(newStyleId()),
      tracker_(new ButtonTracker)
{
    tracker_->setParent(this);
    // Qt keeps the name a style was made by for its factory's styles only; this one is named here.
    setObjectName(QStringLiteral("tavrinel"));
    for (int k = 0; k < kKindCount; ++k) {
        for (int s = 0; s < kLookStateCount; ++s)
            looks_[k * kLookStateCount + s] = resolveLook(model_, Kind(k), LookState(s));
        // A kind has a focus look of its own when some section on its way says so.
        ownFocus_[k] = givesState(model_, Kind(k), LookState::Focus);
        reach_[std::size_t(k)] = kindReach(model_, Kind(k));
    }
    ownDefault_ = givesState(model_, Kind::Button, LookState::Default);
    deriveLooks();
    palette_ = standardPalette();
    itemPalette_ = itemViewPalette();
}

QMargins SheStyle::reachIn(Kind kind, const QRect& rect) const
{
    QMargins reach = reach_[std::size_t(kind)];
    // A widget smaller than its looks' shadows and rings, as Qt sizes tool
    // buttons and drop-down lists, keeps half its size for the shape, and at
    // least room for a line of text; what is cast round it is cut.
    const auto fit = [](int length, int before, int after) -> std::pair<int, int> {
        const int least = std::max((length + 1) / 2, std::min(length, kLeastShape));
        const int room = std::max(0, length - least);
        if (before + after <= room)
            return {before, after};
        const double share = double(room) / (before + after);
        return {int(before * share), int(after * share)};
    };
    const auto [left, right] = fit(rect.width(), reach.left(), reach.right());
    const auto [top, bottom] = fit(rect.height(), reach.top(), reach.bottom());
    return {left, top, right, bottom};
}

QRect SheStyle::shapeOf(Kind kind, const QRect& rect) const
{
    return rect.marginsRemoved(reachIn(kind, rect));
}

SheStyle::~SheStyle()
{
    dropCachedPictures();
}

void SheStyle::dropCachedPictures() const
{
    for (const QString& key : cacheKeys_)
        QPixmapCache::remove(key);
    cacheKeys_.clear();
}

const Look& SheStyle::look(Kind kind, LookState state) const
{
    return looks_[int(kind) * kLookStateCount + int(state)];
}

const QPixmap& SheStyle::pixmap(const QString& image) const
{
    auto at = pixmaps_.find(image);
    if (at == pixmaps_.end()) {
        const auto source = model_.images.find(image);
        at = pixmaps_.emplace(image, source == model_.images.end() ? QPixmap() : QPixmap::fromImage(source->second))
                 .first;
    }
    return at->second;
}

// One opaque colour for a look, where only one fits: palettes, backdrops.
QColor SheStyle::colourOf(const Look& of) const
{
    QColor colour;
    if (!of.image.isEmpty()) {
        const auto source = model_.images.find(of.image);
        if (source != model_.images.end() && !source->second.isNull())
            colour = source->second.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0);
    }
    if (!colour.isValid())
        colour = of.fill.mainColour();
    if (!colour.isValid())
        colour = look(Kind::Window, LookState::Normal).fill.mainColour();
    if (colour.isValid())
        colour.setAlpha(255);
    return colour;
}

// ---- polish ----

QColor SheStyle::backdropOf(const QWidget* widget) const
{
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (qobject_cast<const QGroupBox*>(up)) {
            const Look& group = look(Kind::Group, LookState::Normal);
            if (group.fill.type != Fill::Type::None || !group.image.isEmpty())
                return colourOf(group);
        }
    }
    return colourOf(look(Kind::Window, LookState::Normal));
}

void SheStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    if (qobject_cast<QPushButton*>(widget))
        tracker_->track(widget);
    if (qobject_cast<QLineEdit*>(widget))
        widget->setAttribute(Qt::WA_Hover);
    // A command link writes its text itself, in the button text colour, on
    // the window: it gets the colour of text on the window instead.
    if (qobject_cast<QCommandLinkButton*>(widget) &&
        !widget->palette().isBrushSet(QPalette::Active, QPalette::ButtonText)) {
        widget->setProperty(kLinkPalette, widget->palette());
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Active, QPalette::ButtonText, look(Kind::Label, LookState::Normal).text);
        palette.setColor(QPalette::Inactive, QPalette::ButtonText, look(Kind::Label, LookState::Normal).text);
        palette.setColor(QPalette::Disabled, QPalette::ButtonText, look(Kind::Label, LookState::Disabled).text);
        widget->setPalette(palette);
    }
    // The pages of a tool box are filled with the button colour, which the
    // labels on them are not made for; they show the window instead.
    if (widget->backgroundRole() == QPalette::Button && !qobject_cast<QAbstractButton*>(widget)) {
        for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
            if (qobject_cast<const QToolBox*>(up)) {
                widget->setBackgroundRole(QPalette::Window);
                widget->setProperty(kToolBoxPage, true);
                break;
            }
    }
    // A text box's page would fill the edit look's image or gradient with one
    // colour: it lets the look show instead, as a line edit does.
    if (qobject_cast<QTextEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget)) {
        const Look& edit = look(Kind::Edit, LookState::Normal);
        QWidget* page = static_cast<QAbstractScrollArea*>(widget)->viewport();
        if (page && page->autoFillBackground() &&
            (!edit.image.isEmpty() || edit.fill.type == Fill::Type::Vertical ||
             edit.fill.type == Fill::Type::Horizontal)) {
            page->setAutoFillBackground(false);
            widget->setProperty(kOpenPage, true);
        }
    }
    // A view made after the style came was given the application's palette
    // while it was still being built, before Qt knew it for a view: it takes
    // the palette of item views now.
    if (qobject_cast<QAbstractItemView*>(widget)) {
        QEvent changed(QEvent::ApplicationPaletteChange);
        QCoreApplication::sendEvent(widget, &changed);
    }
    const Look& window = look(Kind::Window, LookState::Normal);
    if (widget->isWindow() && (widget->windowType() == Qt::Window || widget->windowType() == Qt::Dialog) &&
        (!window.image.isEmpty() || (window.fill.type != Fill::Type::Solid && window.fill.type != Fill::Type::None)))
        widget->installEventFilter(this);

    // The window layout gives some labels a colour of their own; where that
    // colour would vanish on this style's background, the style's label colour
    // (dimmed for a dimmed label) takes its place until the style goes.
    auto* label = qobject_cast<QLabel*>(widget);
    // A label filled with the window's colour would show one flat colour over
    // a group's fill or a window drawn from a gradient or an image: it shows
    // what lies behind it instead. A colour of its own it keeps.
    if (label && label->autoFillBackground() && label->backgroundRole() == QPalette::Window &&
        !label->palette().isBrushSet(QPalette::Active, QPalette::Window)) {
        label->setAutoFillBackground(false);
        label->setProperty(kFilledLabel, true);
    }
    if (label && label->palette().isBrushSet(QPalette::Active, QPalette::WindowText)) {
        const QColor given = label->palette().color(QPalette::WindowText);
        const QColor behind = backdropOf(label);
        if (behind.isValid() && contrastRatio(given, behind) < kReadableContrast) {
            QColor ours = look(Kind::Label, LookState::Normal).text;
            // A style whose own label colour fails there too gets black or white.
            if (contrastRatio(ours, behind) < kReadableContrast)
                ours = contrastRatio(Qt::black, behind) >= contrastRatio(Qt::white, behind) ? QColor(Qt::black)
                                                                                            : QColor(Qt::white);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, given.lightness() < 64 ? ours : mix(ours, behind, 0.35));
            label->setProperty(kLayoutTextColour, given);
            label->setPalette(palette);
        }
    }
}

void SheStyle::unpolish(QWidget* widget)
{
    tracker_->untrack(widget);
    widget->removeEventFilter(this);
    if (qobject_cast<QLineEdit*>(widget))
        widget->setAttribute(Qt::WA_Hover, false);
    if (widget->property(kOpenPage).isValid()) {
        widget->setProperty(kOpenPage, QVariant());
        if (QWidget* page = static_cast<QAbstractScrollArea*>(widget)->viewport())
            page->setAutoFillBackground(true);
    }
    if (widget->property(kToolBoxPage).isValid()) {
        widget->setProperty(kToolBoxPage, QVariant());
        widget->setBackgroundRole(QPalette::Button);
    }
    const QVariant link = widget->property(kLinkPalette);
    if (link.isValid()) {
        widget->setProperty(kLinkPalette, QVariant());
        widget->setPalette(link.value<QPalette>());
    }
    if (widget->property(kFilledLabel).isValid()) {
        widget->setProperty(kFilledLabel, QVariant());
        widget->setAutoFillBackground(true);
    }
    const QVariant given = widget->property(kLayoutTextColour);
    if (given.isValid()) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, given.value<QColor>());
        widget->setProperty(kLayoutTextColour, QVariant());
        widget->setPalette(palette);
    }
    QProxyStyle::unpolish(widget);
}

void SheStyle::unpolish(QApplication* application)
{
    dropCachedPictures();
    QProxyStyle::unpolish(application);
}

bool SheStyle::eventFilter(QObject* watched, QEvent* event)
{
    // Windows whose background is more than one colour get it painted here,
    // under whatever the window paints itself.
    if (event->type() == QEvent::Paint) {
        auto* window = qobject_cast<QWidget*>(watched);
        if (window && window->isWindow()) {
            QPainter painter(window);
            paintLook(&painter, window->rect(), Kind::Window, LookState::Normal);
        }
    }
    return QProxyStyle::eventFilter(watched, event);
}

// ---- dispatch ----

SheStyle::Routine SheStyle::primitiveRoutine(PrimitiveElement element)
{
    switch (element) {
    case PE_PanelButtonCommand:
        return &SheStyle::drawButtonPanel;
    case PE_PanelButtonTool:
        return &SheStyle::drawToolButtonPanel;
    case PE_PanelLineEdit:
        return &SheStyle::drawLineEditPanel;
    case PE_FrameLineEdit:
        return &SheStyle::drawLineEditFrame;
    case PE_Frame:
        return &SheStyle::drawFrame;
    case PE_FrameMenu:
        return &SheStyle::drawMenuFrame;
    case PE_PanelMenu:
        return &SheStyle::drawMenuPanel;
    case PE_FrameTabWidget:
        return &SheStyle::drawTabFrame;
    case PE_IndicatorTabClose:
        return &SheStyle::drawTabClose;
    case PE_FrameGroupBox:
        return &SheStyle::drawGroupFrame;
    case PE_IndicatorCheckBox:
        return &SheStyle::drawCheckBoxIndicator;
    case PE_IndicatorRadioButton:
        return &SheStyle::drawRadioIndicator;
    case PE_PanelItemViewItem:
        return &SheStyle::drawItemPanel;
    case PE_FrameFocusRect:
        return &SheStyle::drawFocusRect;
    default:
        return nullptr;
    }
}

SheStyle::Routine SheStyle::controlRoutine(ControlElement element)
{
    switch (element) {
    case CE_PushButton:
        return &SheStyle::drawPushButton;
    case CE_PushButtonBevel:
        return &SheStyle::drawPushButtonBevel;
    case CE_PushButtonLabel:
        return &SheStyle::drawPushButtonText;
    case CE_ItemViewItem:
        return &SheStyle::drawItem;
    case CE_ComboBoxLabel:
        return &SheStyle::drawComboBoxText;
    case CE_ProgressBarGroove:
        return &SheStyle::drawProgressGroove;
    case CE_ProgressBarContents:
        return &SheStyle::drawProgressChunk;
    case CE_ProgressBarLabel:
        return &SheStyle::drawProgressText;
    case CE_TabBarTabShape:
        return &SheStyle::drawTabShape;
    case CE_MenuBarItem:
        return &SheStyle::drawMenuBarItem;
    case CE_ToolButtonLabel:
        return &SheStyle::drawToolButtonText;
    case CE_ToolBoxTabLabel:
        return &SheStyle::drawToolBoxText;
    default:
        return nullptr;
    }
}

SheStyle::ComplexRoutine SheStyle::complexRoutine(ComplexControl control)
{
    switch (control) {
    case CC_Slider:
        return &SheStyle::drawSlider;
    case CC_ScrollBar:
        return &SheStyle::drawScrollBar;
    case CC_GroupBox:
        return &SheStyle::drawGroupBox;
    case CC_ComboBox:
        return &SheStyle::drawComboBox;
    case CC_SpinBox:
        return &SheStyle::drawSpinBox;
    default:
        return nullptr;
    }
}

namespace {
// Runs the routine of an element with the painter's state kept around it and
// its drawing kept inside the element's rectangle; what the routine leaves
// alone (or an element without one) goes to Fusion.
template <typename Option, typename Routine, typename Fallback>
void runRoutine(const SheStyle* style, Routine routine, const Option* option, QPainter* painter, const QWidget* widget,
                Fallback fallback)
{
    if (!routine || !option || !painter) {
        fallback();
        return;
    }
    painter->save();
    painter->setClipRect(option->rect, Qt::IntersectClip);
    if (!(style->*routine)(option, painter, widget))
        fallback();
    painter->restore();
}
} // namespace

void SheStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    runRoutine(this, primitiveRoutine(element), option, painter, widget,
               [&] { QProxyStyle::drawPrimitive(element, option, painter, widget); });
}

void SheStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const
{
    runRoutine(this, controlRoutine(element), option, painter, widget,
               [&] { QProxyStyle::drawControl(element, option, painter, widget); });
}

void SheStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                  const QWidget* widget) const
{
    runRoutine(this, complexRoutine(control), option, painter, widget,
               [&] { QProxyStyle::drawComplexControl(control, option, painter, widget); });
}

QRect SheStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    // The whole button is its bevel, corners included, so a press at (0, 0) lands on it.
    if (element == SE_PushButtonBevel)
        return option->rect;
    return QProxyStyle::subElementRect(element, option, widget);
}

QSize SheStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                 const QWidget* widget) const
{
    QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    // A tool button with a panel at rest and a closed drop-down list get room for
    // what their looks cast round them, as a push button does.
    const bool panelAtRest = type == CT_ToolButton && option && !(option->state & State_AutoRaise);
    if (panelAtRest || type == CT_ComboBox) {
        const QMargins reach = reach_[std::size_t(panelAtRest ? Kind::Button : Kind::Combo)];
        return size + QSize(reach.left() + reach.right(), reach.top() + reach.bottom());
    }
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (type != CT_PushButton || !button)
        return size;
    // A button whose looks say what room the caption needs, or what reaches
    // outside the shape, is sized by them: the largest of its looks.
    const QMargins reach = reach_[std::size_t(Kind::Button)];
    for (int s = 0; s < kLookStateCount; ++s) {
        const Look& one = look(Kind::Button, LookState(s));
        QSize wanted = size;
        if (one.padding) {
            const QFont font = captionFont(widget ? widget->font() : QFont(), one, styleFaceFor(option, widget));
            const QFontMetrics metrics(font);
            const QSize text =
                button->text.isEmpty() ? QSize(0, metrics.height()) : metrics.size(Qt::TextShowMnemonic, button->text);
            const int border = one.border.isValid() && one.borderStyle != BorderStyle::None ? one.borderWidth : 0;
            const QSize icon = button->icon.isNull() ? QSize() : button->iconSize;
            wanted = QSize(text.width() + (icon.isValid() ? icon.width() + 4 : 0),
                           std::max(text.height(), icon.isValid() ? icon.height() : 0)) +
                     QSize(int(std::ceil(one.padding->left() + one.padding->right())) + 2 * border,
                           int(std::ceil(one.padding->top() + one.padding->bottom())) + 2 * border);
        }
        wanted = wanted.expandedTo(QSize(int(std::ceil(one.minWidth)), int(std::ceil(one.minHeight))));
        size = size.expandedTo(wanted + QSize(reach.left() + reach.right(), reach.top() + reach.bottom()));
    }
    return size;
}

int SheStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_DefaultFrameWidth && qobject_cast<const QAbstractItemView*>(widget))
        return std::max(1, look(Kind::List, LookState::Normal).borderWidth);
    if (metric == PM_ButtonShiftHorizontal || metric == PM_ButtonShiftVertical)
        return 0; // the looks carry their own text offset
    return QProxyStyle::pixelMetric(metric, option, widget);
}

} // namespace she
