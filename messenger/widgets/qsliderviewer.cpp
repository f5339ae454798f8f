#include "qsliderviewer.h"

#include "qimagebutton.h"

#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

QSliderViewer::QSliderViewer(QWidget* parent, const QString& styleSheet)
    : QWidget(parent), m_left(new QPushButton(this)), m_right(new QPushButton(this)), m_scroll(new QScrollArea(this)),
      m_content(new QWidget(m_scroll))
{
    setStyleSheet(styleSheet.isEmpty()
                      ? QStringLiteral("QWidget{ background-color: rgb(255,0,255); border: 1px solid #E1E1E1; }")
                      : styleSheet);
    connect(m_left, &QPushButton::clicked, this, &QSliderViewer::slot_left_clicked);
    connect(m_right, &QPushButton::clicked, this, &QSliderViewer::slot_right_clicked);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral(
        "QScrollArea{ background-color: rgb(255,255,255); border-top: 1px solid #E1E1E1; border-bottom: 1px solid "
        "#E1E1E1; border-left:0px; border-right:0px;}"));
    m_content->show();
    m_content->setStyleSheet(QStringLiteral(
        "QWidget{ background-color: rgb(255,255,255); border-top: 0px solid #E1E1E1; border-bottom: 0px solid "
        "#E1E1E1; }"));
    m_scroll->setWidget(m_content);
}

QSliderViewer::~QSliderViewer() = default;

void QSliderViewer::setArrowStyle(bool shown, const QString& leftStyle, const QString& rightStyle, QSize arrowSize)
{
    m_left->setStyleSheet(leftStyle);
    m_right->setStyleSheet(rightStyle);
    m_arrowsShown = shown;
    m_left->setVisible(shown);
    m_right->setVisible(shown);
    if (shown) {
        m_arrowWidth = arrowSize.width();
        m_arrowHeight = arrowSize.height();
    }
}

void QSliderViewer::addButton(QPushButton* button)
{
    if (!button)
        return;
    ContentItem item;
    item.width = button->width();
    item.height = button->height();
    item.button = button;
    m_items.push_back(item);
    button->setParent(m_content);
    button->show();
    connect(button, &QPushButton::clicked, this, &QSliderViewer::slot_clicekd_content);
    layOut();
}

QPushButton* QSliderViewer::addImageButton(const ContentItem& data)
{
    auto* button = new QImageButton(m_content, data.caption);
    button->setStyleSheet(data.styleSheet);
    button->show();
    connect(button, &QImageButton::signal_clicked, this, &QSliderViewer::slot_clicked_content);
    ContentItem item = data;
    item.button = button;
    m_items.push_back(item);
    layOut();
    return button;
}

void QSliderViewer::setArrowsVisible(bool visible)
{
    m_left->setVisible(visible);
    m_right->setVisible(visible);
}

void QSliderViewer::setContentStyle(const QString& styleSheet)
{
    m_content->setStyleSheet(QString());
    m_content->setStyleSheet(styleSheet);
    m_content->update();
}

void QSliderViewer::layOut()
{
    const int w = width();
    const int h = height();
    const int d = m_arrowsShown ? (m_arrowWidth != 0 ? m_arrowWidth : int(w * 0.2)) : 0;
    if (m_arrowsShown) {
        m_left->setGeometry(0, 0, d, h);
        m_right->setGeometry(w - d, 0, d, h);
    }
    m_scroll->setGeometry(d, 0, w - 2 * d, h);
    int placed = 0;
    for (const ContentItem& item : m_items) {
        if (!item.button)
            continue;
        item.button->setGeometry(kStep * placed, 0, item.width, item.fullHeight ? h : item.height);
        ++placed;
    }
    m_content->setGeometry(0, 0, kStep * placed, h);
}

void QSliderViewer::slot_left_clicked()
{
    QScrollBar* bar = m_scroll->horizontalScrollBar();
    bar->setValue(bar->value() - kStep);
    if (bar->value() - kStep < bar->minimum()) {
        m_right->setEnabled(true);
        m_left->setEnabled(false);
    }
}

void QSliderViewer::slot_right_clicked()
{
    QScrollBar* bar = m_scroll->horizontalScrollBar();
    bar->setValue(bar->value() + kStep);
    if (bar->value() + kStep > bar->maximum()) {
        m_right->setEnabled(false);
        m_left->setEnabled(true);
    }
}

void QSliderViewer::slot_clicked_content(QPushButton* button) { emit signal_clicked_content(button); }

void QSliderViewer::slot_clicekd_content() { emit signal_clicked_content(qobject_cast<QPushButton*>(sender())); }

void QSliderViewer::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.setPen(QColor(QStringLiteral("#E1E1E1")));
        painter.drawLine(0, 0, rect().right(), 0);
        painter.drawLine(0, rect().bottom(), rect().right(), rect().bottom());
    }
    QWidget::paintEvent(event);
}

void QSliderViewer::resizeEvent(QResizeEvent* event)
{
    layOut();
    QWidget::resizeEvent(event);
}
