#include "capture/export_names.h"

QString stateFileName(const QString& chosen, const QString& suffix)
{
    const qsizetype componentStart = chosen.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = chosen.lastIndexOf(QLatin1Char('.'));
    if (dot <= componentStart)
        return chosen + suffix;
    return chosen.left(dot) + suffix + chosen.mid(dot);
}
