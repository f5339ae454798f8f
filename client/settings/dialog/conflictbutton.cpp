#include "conflictbutton.h"

#include <QLabel>
#include <QPixmap>

namespace {
const QString kNoticeImage = QStringLiteral(":/MainWindow/resource/main/ic_notice.png");
} // namespace

ConflictButton::ConflictButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
    , m_mark(new QLabel(this))
{
    m_mark->setStyleSheet(QStringLiteral("border:none; image:url(%1);").arg(kNoticeImage));
    m_mark->setFixedSize(QPixmap(kNoticeImage).size());
    m_mark->hide();
}

void ConflictButton::setConflict(bool bConflict)
{
    m_mark->setVisible(bConflict);
}

void ConflictButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    const int afterText = fontMetrics().horizontalAdvance(text()) + 24;
    const int x = qMin(afterText, width() - m_mark->width());
    m_mark->move(x, (height() - m_mark->height()) / 2);
}
