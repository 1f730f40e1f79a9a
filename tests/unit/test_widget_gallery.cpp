// A window holding every kind of Qt widget, enabled and disabled, in every
// shipped style: one picture per style under build/widgets/ for a person to
// look over, with what can be told from the pixels checked on the way.

#include "style/engine_binding.h"
#include "test_style_support.h"
#include "widget_gallery.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(WidgetGallery, EveryWidgetKindInEveryStyle)
{
    auto program = startProgram();
    auto gallery = makeWidgetGallery();
    gallery->resize(1100, 900);
    gallery->show();
    QDir(TAVRINEL_BUILD_DIR).mkpath(QStringLiteral("widgets"));
    QImage previous;
    for (const QString& path : shippedStyles()) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_EQ(StyleAttachEx(path, QString()), 0);
        const QImage shown = renderWidget(gallery.get());
        EXPECT_NE(shown, previous) << "the style changed nothing";
        EXPECT_TRUE(
            shown.save(QStringLiteral(TAVRINEL_BUILD_DIR "/widgets/%1.png").arg(QFileInfo(path).completeBaseName())));
        previous = shown;
    }
}

} // namespace
