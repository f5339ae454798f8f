#include "bulletline.h"

BulletLine::BulletLine(const QString& text, const QString& dotImage, const QString& style, QWidget* parent)
    : QLabel(text, parent)
    , m_dot(new QLabel(this))
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    // The dot marks the first line: the text starts at the top, beside it.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setStyleSheet(style);
    m_dot->setStyleSheet(QStringLiteral("background:#ffffff; background-image:url(%1);").arg(dotImage));
}

int BulletLine::place(int x, int y, int width)
{
    // Measured in the style sheet's font, not the one the label had before it was polished.
    ensurePolished();
    const int height = qMax(heightForWidth(width), fontMetrics().height());
    setGeometry(x, y, width, height);
    m_dot->setGeometry(0, (fontMetrics().height() - 2) / 2, 2, 2);
    return y + height - 1;
}
