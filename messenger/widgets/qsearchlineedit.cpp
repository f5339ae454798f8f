#include "qsearchlineedit.h"

#include <QPainter>
#include <QPushButton>

void QSearchLineEdit::setUp()
{
    setText(tr("Search"));
    connect(this, &QLineEdit::textChanged, this, &QSearchLineEdit::slot_changed_text);
}

void QSearchLineEdit::applyDefaultStyle()
{
    if (!styleSheet().isEmpty())
        return;
    setStyleSheet(QStringLiteral(
        "QLineEdit{ background-color:#FFFFFF; border:1px solid #E5EAEE; border-radius:14px; color:#ABB0B6; "
        "padding-left:15px; padding-right:15px; padding-top:2px;}QLineEdit:hover{ border:1px solid "
        "#D1D5DA;}QLineEdit:focus{ color:#333333; }"));
}

QSearchLineEdit::QSearchLineEdit(QWidget* parent) : QLineEdit(parent)
{
    setUp();
    applyDefaultStyle();
}

QSearchLineEdit::QSearchLineEdit(QWidget* parent, const QString& clearStyle, QSize clearSize) : QLineEdit(parent)
{
    setUp();
    m_clear = makeClearButton(clearStyle, clearSize, Qt::PointingHandCursor);
    applyDefaultStyle();
    setContextMenuPolicy(Qt::NoContextMenu);
}

QSearchLineEdit::~QSearchLineEdit() = default;

QPushButton* QSearchLineEdit::makeClearButton(const QString& style, QSize size, Qt::CursorShape cursor)
{
    auto* button = new QPushButton(this);
    button->setStyleSheet(style);
    if (size.width() >= 0 && size.height() >= 0)
        button->setFixedSize(size);
    button->setCursor(cursor);
    connect(button, &QPushButton::clicked, this, &QSearchLineEdit::clearSearch);
    return button;
}

void QSearchLineEdit::createClearButton(const QString& style, QSize size)
{
    m_clear = makeClearButton(style, size, Qt::IBeamCursor);
}

void QSearchLineEdit::setClearVisible(bool visible)
{
    if (m_clear)
        m_clear->setVisible(visible);
}

void QSearchLineEdit::setHintText(const QString& hint)
{
    m_hint = hint;
    setText(hint);
    setClearVisible(false);
}

void QSearchLineEdit::clearSearch()
{
    setText(m_hint);
    setClearVisible(false);
    setFocus(Qt::OtherFocusReason);
    emit OnClickClear();
}

void QSearchLineEdit::slot_changed_text(const QString& text) { setClearVisible(!text.isEmpty() && text != m_hint); }

void QSearchLineEdit::focusInEvent(QFocusEvent* event)
{
    if (text() == m_hint)
        setText(QString());
    else if (!text().isEmpty())
        setClearVisible(true);
    QLineEdit::focusInEvent(event);
}

void QSearchLineEdit::focusOutEvent(QFocusEvent* event)
{
    emit OnFocusOut();
    if (!text().isEmpty()) {
        if (!m_clear || !m_clear->testAttribute(Qt::WA_UnderMouse))
            setClearVisible(false);
    } else {
        setText(m_hint);
        setClearVisible(false);
    }
    QLineEdit::focusOutEvent(event);
}

void QSearchLineEdit::resizeEvent(QResizeEvent* /*event*/)
{
    if (m_clear)
        m_clear->move(width() - 26, height() / 2 - m_clear->height() / 2);
}

void QSearchLineEdit::mouseReleaseEvent(QMouseEvent* event) { QLineEdit::mouseReleaseEvent(event); }

void QSearchLineEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (m_icon.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(15, height() / 2 - m_icon.height() / 2, m_icon);
}
