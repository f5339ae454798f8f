#include "loadingwidget.h"

#include "imagepaths.h"

#include <QLabel>
#include <QMovie>
#include <QPainter>

namespace HV {
namespace MessengerUI {

LoadingWidget::LoadingWidget(QWidget* parent, const QString& imageName)
    : QWidget(parent), m_animation(new QLabel(this)), m_imageName(imageName)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_animation->setAttribute(Qt::WA_TranslucentBackground);
    auto* movie = new QMovie(getIconImagePath() + imageName, QByteArray(), m_animation);
    m_animation->setMovie(movie);
    movie->start();
}

LoadingWidget::~LoadingWidget() = default;

void LoadingWidget::setState(int state)
{
    switch (state) {
    case Connecting:
        m_text = tr("Trying to online");
        m_background = QColor(QStringLiteral("#F4F7FB"));
        break;
    case Maintenance:
        m_text = tr("Maintenance in Progress.");
        m_background = QColor(QStringLiteral("#F4F7FB"));
        break;
    case Loading:
        m_text = tr("loading.");
        m_background = QColor(QStringLiteral("#EDF1F6"));
        break;
    default: break;
    }
    update();
}

void LoadingWidget::resizeEvent(QResizeEvent* event)
{
    const QPixmap picture(getIconImagePath() + m_imageName);
    if (!picture.isNull())
        m_animation->setGeometry(width() / 2 - picture.width() / 2, height() / 2 - picture.height() / 2,
                                 picture.width(), picture.height());
    QWidget::resizeEvent(event);
}

void LoadingWidget::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), m_background);
        painter.setPen(QColor(QStringLiteral("#E7EBF0")));
        painter.drawLine(0, 0, 0, rect().bottom());
        if (!m_text.isEmpty()) {
            QFont font = painter.font();
            font.setPixelSize(15);
            painter.setFont(font);
            painter.setPen(QColor(QStringLiteral("#444444")));
            const QRect measured =
                painter.fontMetrics().boundingRect(rect().adjusted(10, 0, -10, 0), Qt::TextWrapAnywhere, m_text);
            painter.drawText(QRect(width() / 2 - measured.width() / 2, m_animation->geometry().bottom() + 15,
                                   measured.width(), measured.height()),
                             Qt::AlignHCenter | Qt::AlignVCenter, m_text);
        }
    }
    QWidget::paintEvent(event);
}

} // namespace MessengerUI
} // namespace HV
