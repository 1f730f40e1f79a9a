#include "cli/html_gallery.h"

#include "cli/problems.h"
#include "cli/styles.h"
#include "cli/toolchain_outputs.h"
#include "platform/looks.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <set>

int writeHtmlGallery(const QString& folder, const std::vector<GalleryStyle>& styles, ButtonJob button)
{
    if (!QFileInfo(folder).isDir())
        throw UsageError{folder, QCoreApplication::translate("cli", "the folder does not exist")};
    const QDir into(folder);
    const SheetOptions sheet{into.filePath(QStringLiteral("gallery.css")), into.filePath(QStringLiteral("index.html"))};
    button.sprite = true;
    button.format = ImageFormat::Png;
    button.scales = {1, 2};
    button.scale = 1;
    button.looks.clear();
    for (const LookRow& look : kLooks)
        button.looks.push_back(look.look);

    int refused = 0;
    std::vector<ButtonPlan> plans;
    std::vector<QString> paths; // of each plan's style
    std::vector<DemoRow> rows;
    std::set<QString> taken;
    for (const GalleryStyle& style : styles) {
        try {
            button.style = loadStyle(style.path, style.path);
        } catch (const UsageError& error) {
            printProblem(error.what, error.why);
            ++refused;
            continue;
        }
        // The sprite is named after the style; styles whose names differ only in
        // case or punctuation are numbered apart.
        const QString stem = spriteClassName(style.name + QStringLiteral(".png")).mid(4);
        QString unique = stem.isEmpty() ? QStringLiteral("style") : stem;
        for (int n = 2; taken.contains(unique); ++n)
            unique = QStringLiteral("%1-%2").arg(stem).arg(n);
        taken.insert(unique);
        button.output = into.filePath(unique + QStringLiteral(".png"));
        plans.push_back(planButton(button));
        paths.push_back(style.path);
        rows.push_back({style.name, {spriteOf(plans.back(), sheet.css)}});
    }
    if (plans.empty())
        throw UsageError{folder, QCoreApplication::translate("cli", "no style could be drawn")};
    for (const ButtonPlan& plan : plans)
        checkButton(plan);
    std::vector<SpriteButton> buttons;
    buttons.reserve(rows.size());
    for (const DemoRow& row : rows)
        buttons.push_back(row.buttons.front());
    checkSheet(sheet, buttons, button.force);
    // Only a few loaded styles are kept: one loaded at the start of a long
    // folder is gone by its end, so each is loaded again to be drawn.
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const QStyle* style = loadStyle(paths[i], paths[i]);
        for (ButtonPlan::Scaled& scaled : plans[i].scaled)
            scaled.job.style = style;
        writeButtonPlan(plans[i]);
    }
    writeSheet(sheet, rows);
    return refused;
}

int galleryPage(const QString& folder, const std::vector<GalleryRow>& rows, const QString& caption, QSize size,
                bool force)
{
    std::vector<GalleryStyle> styles;
    styles.reserve(rows.size());
    for (const GalleryRow& row : rows)
        styles.push_back({row.name, row.path});
    ButtonJob button;
    button.text = caption;
    button.size = size;
    button.font = QApplication::font();
    button.force = force;
    try {
        return writeHtmlGallery(folder, styles, button) == 0 ? kExitSuccess : kExitFaults;
    } catch (const UsageError& error) {
        printProblem(error.what, error.why);
        return kExitUsage;
    } catch (const WorkError& error) {
        printProblem(error.what, error.why);
        return kExitFaults;
    }
}
