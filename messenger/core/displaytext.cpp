#include "displaytext.h"

bool DisplayText::isBidiControl(QChar c)
{
    const ushort u = c.unicode();
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

QString DisplayText::isolated(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out.append(QChar(0x2068));
    for (const QChar c : text) {
        if (!isBidiControl(c))
            out.append(c);
    }
    out.append(QChar(0x2069));
    return out;
}
