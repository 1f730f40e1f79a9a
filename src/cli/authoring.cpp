#include "cli/authoring.h"

#include <QFile>

QByteArray starterStyle(const QString& name)
{
    QFile resource(QStringLiteral(":/starter/starter.she"));
    QByteArray text = resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
    // A name is one line of text: a line break in it would start a key of its own.
    QString shown = name;
    shown.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace("\nname = Starter\n", "\nname = " + shown.toUtf8() + '\n');
    return text;
}
