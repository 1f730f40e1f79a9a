#include "ui/accessibility.h"

#include "ui/runtime.h"

#include <QAccessibleWidget>
#include <mutex>

namespace {

class PicBoxAccessible : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit PicBoxAccessible(QWidget* box) : QAccessibleWidget(box, QAccessible::Graphic) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ImageInterface)
            return static_cast<QAccessibleImageInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString imageDescription() const override
    {
        const QString description = widget()->accessibleDescription();
        return description.isEmpty() ? widget()->accessibleName() : description;
    }
    QSize imageSize() const override { return widget()->size(); }
    QPoint imagePosition() const override { return widget()->mapToGlobal(QPoint(0, 0)); }
};

// Qt's own label interface gives up the text once the label has a name; the
// label that shows the current style file is named by the label in front of it
// and must still say which file that is.
class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override
    {
        const auto* label = static_cast<const QLabel*>(widget());
        const QString name = label->accessibleName();
        if (kind == QAccessible::Name)
            return name.isEmpty() ? label->text() : name;
        if (kind == QAccessible::Description && !name.isEmpty() && label->accessibleDescription().isEmpty())
            return label->text();
        return QAccessibleWidget::text(kind);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto result = QAccessibleWidget::relations(match);
        const QWidget* buddy = static_cast<const QLabel*>(widget())->buddy();
        if ((match & QAccessible::Labelled) && buddy) {
            if (QAccessibleInterface* named = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(buddy)))
                result.append({named, QAccessible::Labelled});
        }
        return result;
    }
};

QAccessibleInterface* unitInterface(const QString& className, QObject* object)
{
    if (auto* box = qobject_cast<PicBox*>(object); box && className == QLatin1String("PicBox"))
        return new PicBoxAccessible(box);
    if (auto* label = qobject_cast<Label*>(object); label && className == QLatin1String("Label"))
        return new LabelAccessible(label);
    return nullptr;
}

} // namespace

void installUnitAccessibility()
{
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(unitInterface); });
}
