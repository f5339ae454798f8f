#include "hotkeywidget.h"

#include <QLineEdit>

HotKeyWidget::HotKeyWidget(QWidget* parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
{
    setConflict(false);
}

QString HotKeyWidget::keyText() const
{
    return m_edit->text();
}

void HotKeyWidget::setKeyText(const QString& text)
{
    m_edit->setText(text);
}

void HotKeyWidget::setConflict(bool bConflict)
{
    m_conflict = bConflict;
    m_edit->setStyleSheet(QStringLiteral("color:%1;").arg(bConflict ? QStringLiteral("#f6552b")
                                                                      : QStringLiteral("#666666")));
    m_edit->update();
}

void HotKeyWidget::resizeEvent(QResizeEvent* event)
{
    m_edit->setGeometry(rect());
    QWidget::resizeEvent(event);
}
