/*
 * Joins text and line break first, so one fwrite carries the whole line.
 */
#include "StandardOutput.h"

#include <QByteArray>

void StandardOutput::printLine(const QString &line, std::FILE *stream)
{
    const QByteArray text = (line + QLatin1Char('\n')).toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stream);
    std::fflush(stream);
}
