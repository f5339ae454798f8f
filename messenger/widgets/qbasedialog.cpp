#include "qbasedialog.h"

#include "popupmanager.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

QBaseDialog::QBaseDialog(QWidget* parent, bool frameless) : QDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QBaseDialog"));
    resize(400, 300);
    m_btnExit = new QPushButton(this);
    m_btnExit->setObjectName(QStringLiteral("btnExit"));
    m_btnExit->setGeometry(370, 10, 21, 21);
    m_btnExit->setAutoDefault(false);
    m_btnExit->setText(QString());
    setWindowTitle(QString());
    if (frameless) {
        setWindowFlags(Qt::FramelessWindowHint);
        setAttribute(Qt::WA_TranslucentBackground);
        m_movable = true;
    }
    m_btnExit->hide();
    connect(m_btnExit, &QPushButton::clicked, this, &QBaseDialog::slot_CloseDlg);
    m_btnExit->setCursor(Qt::PointingHandCursor);
    PopUpManager::Instance()->addPopUp(this);
}

QBaseDialog::~QBaseDialog()
{
    if (PopUpManager::exists())
        PopUpManager::Instance()->removePopUp(this);
}

void QBaseDialog::setTitle(const QString& text, const QFont& font, const QColor& colour)
{
    m_title = text;
    m_titleFont = font;
    m_titleColour = colour;
}

void QBaseDialog::setSubTitle(const QString& text, const QFont& font, QPoint position, QColor colour)
{
    m_subTitle = text;
    m_subTitleFont = font;
    m_subTitleFont.setWeight(QFont::Bold);
    m_subTitlePos = position;
    m_subTitleColour = colour;
}

void QBaseDialog::setTitleRect(const QRect& area, bool separator)
{
    m_titleRect = area;
    m_titleRectSet = true;
    m_separator = separator;
}

void QBaseDialog::setBorderStyle(bool border, bool rounded)
{
    m_border = border;
    m_rounded = rounded;
}

void QBaseDialog::setCloseButton(bool visible, const QString& picturePath, const QPoint& position)
{
    if (!m_btnExit)
        return;
    if (!visible) {
        m_btnExit->hide();
        return;
    }
    const QPixmap picture(picturePath);
    if (!picture.isNull())
        m_btnExit->setGeometry(position.x(), position.y(), picture.width(), picture.height());
    m_btnExit->show();
}

void QBaseDialog::setCloseButton(QPoint /*position*/, bool visible)
{
    if (m_btnExit && !visible)
        m_btnExit->hide();
}

void QBaseDialog::setCloseButtonStyleSheet(const QString& styleSheet)
{
    if (m_btnExit)
        m_btnExit->setStyleSheet(styleSheet);
}

void QBaseDialog::slot_CloseDlg() { done(0); }

void QBaseDialog::mousePressEvent(QMouseEvent* event)
{
    if (!m_movable) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressPos = event->pos();
    if (!m_titleRectSet || m_titleRect.contains(event->pos()))
        m_dragging = true;
    else
        QWidget::mousePressEvent(event);
}

void QBaseDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons().testFlag(Qt::LeftButton) && m_movable && m_dragging)
        move(mapToParent(event->pos() - m_pressPos));
    else
        QWidget::mouseMoveEvent(event);
}

void QBaseDialog::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void QBaseDialog::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (m_keyGuard && (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter))
        return;
    QWidget::keyPressEvent(event);
}

void QBaseDialog::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect r = rect();
    painter.setBrush(m_background);
    if (m_rounded) {
        painter.setPen(m_borderColour);
        painter.drawRoundedRect(QRectF(r).translated(0.01, 0), 3, 3, Qt::AbsoluteSize);
    } else {
        painter.fillRect(r, m_background);
        if (m_border) {
            painter.setPen(m_borderColour);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
    if (!m_subTitle.isEmpty()) {
        painter.setFont(m_subTitleFont);
        painter.setPen(m_subTitleColour);
        const QRect bounds = QFontMetrics(m_subTitleFont).boundingRect(m_subTitle);
        painter.drawText(QRectF(m_subTitlePos.x(), m_subTitlePos.y(), bounds.width() + 50, bounds.height()),
                         m_subTitle, QTextOption());
    }
    if (m_separator && m_titleRectSet) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QColor(225, 225, 225));
        painter.drawLine(1, m_titleRect.bottom(), width() - 1, m_titleRect.bottom());
        painter.setRenderHint(QPainter::Antialiasing, true);
    }
    if (!m_title.isEmpty()) {
        painter.setPen(m_titleColour);
        painter.setFont(m_titleFont);
        painter.drawText(r.adjusted(0, 0, 0, -int(r.height() * 0.3)), Qt::AlignHCenter | Qt::AlignVCenter, m_title);
    }
}
