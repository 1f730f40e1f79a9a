#include "app/wiring.h"

#include "app/lifecycle.h"
#include "capture/capture.h"
#include "capture/export.h"
#include "preview/caption.h"
#include "preview/colour.h"
#include "preview/font.h"
#include "preview/geometry.h"
#include "style/live_reload.h"
#include "style/style_list.h"
#include "ui/main_window.h"

#include <array>
#include <variant>

namespace {

enum class Event {
    Created,
    AboutToBeDestroyed,
    MouseMoved,
    Clicked,
    ContentChanged,
    PositionChanged,
    SelectionChanged,
    AppearanceChanged
};
using Handler = void (*)(Units&);
using MouseHandler = void (*)(Units&, int x, int y, int keys);

// A handler and, for the actions that end in new pictures, the capture after it:
// handlers of one subject do not call into another's.
struct Wire {
    const char* unit;
    Event event;
    std::variant<Handler, MouseHandler> handler;
    Handler then = nullptr;
};

// clang-format off
const std::array kWiring{
    Wire{"窗口",          Event::Created,            Handler{OnWindowCreated}},
    Wire{"窗口",          Event::AboutToBeDestroyed, Handler{DeleteOldStyleFiles}},
    Wire{"窗口",          Event::MouseMoved,         MouseHandler{OnReadWindowColour}},
    Wire{"按钮2",         Event::Clicked,            Handler{OnExport}},
    Wire{"按钮3",         Event::Clicked,            Handler{OnRecapture}},
    Wire{"按钮1",         Event::Clicked,            Handler{OnChooseFont},         CaptureStates},
    Wire{"按钮_恢复默认",  Event::Clicked,            Handler{OnRestoreDefaults},    CaptureStates},
    Wire{"编辑框高度",     Event::ContentChanged,     Handler{OnHeightTextChanged}},
    Wire{"编辑框宽度",     Event::ContentChanged,     Handler{OnWidthTextChanged}},
    Wire{"滑块条2",       Event::PositionChanged,    Handler{OnHeightSliderMoved}},
    Wire{"滑块条1",       Event::PositionChanged,    Handler{OnWidthSliderMoved}},
    Wire{"编辑框1",       Event::ContentChanged,     Handler{OnCaptionTextChanged}},
    Wire{"按钮_示例",     Event::Clicked,            Handler{OnFocusStyleList}},
    Wire{"按钮_示例",     Event::AppearanceChanged,  Handler{OnExampleButtonChanged}},
    Wire{"文件框1",       Event::SelectionChanged,   Handler{OnStyleListSelected},  CaptureStates},
};
// clang-format on

} // namespace

void wireEvents(LoadedWindow& loaded)
{
    Units* units = &loaded.units;
    for (const Wire& wire : kWiring) {
        QObject* unit = loaded.byName.value(QString::fromUtf8(wire.unit));
        Q_ASSERT(unit);
        if (const auto* mouse = std::get_if<MouseHandler>(&wire.handler)) {
            QObject::connect(static_cast<MainWindow*>(unit), &MainWindow::mouseMoved, unit,
                             [units, handler = *mouse](int x, int y, int keys) { handler(*units, x, y, keys); });
            continue;
        }
        const Handler handler = std::get<Handler>(wire.handler);
        auto run = [units, handler, then = wire.then] {
            handler(*units);
            if (then)
                then(*units);
        };
        switch (wire.event) {
        case Event::Created:
            QObject::connect(static_cast<MainWindow*>(unit), &MainWindow::created, unit, run);
            break;
        case Event::AboutToBeDestroyed:
            QObject::connect(static_cast<MainWindow*>(unit), &MainWindow::aboutToBeDestroyed, unit, run);
            break;
        case Event::Clicked:
            QObject::connect(static_cast<Button*>(unit), &QPushButton::clicked, unit, run);
            break;
        case Event::ContentChanged:
            QObject::connect(static_cast<EditBox*>(unit), &EditBox::contentChanged, unit, run);
            break;
        case Event::PositionChanged:
            QObject::connect(static_cast<SliderBar*>(unit), &SliderBar::positionChanged, unit, run);
            break;
        case Event::SelectionChanged:
            QObject::connect(static_cast<FileBox*>(unit), &FileBox::selectionChanged, unit, run);
            break;
        case Event::AppearanceChanged:
            QObject::connect(static_cast<Button*>(unit), &Button::appearanceChanged, unit, run);
            break;
        case Event::MouseMoved:
            break;
        }
    }
    // The style file in use is no unit, but its changes lead to new pictures as a selection does.
    QObject::connect(units->样式文件监视, &FileWatch::changed, units->样式文件监视, [units] {
        OnStyleFileChanged(*units);
        CaptureStates(*units);
    });
}
