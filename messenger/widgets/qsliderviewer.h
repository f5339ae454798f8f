#pragma once

#include "contentitem.h"

#include <QWidget>

#include <vector>

class QPushButton;
class QScrollArea;

// A horizontal strip of content buttons that scrolls by 40 pixels per click of its arrows.
class QSliderViewer : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kStep = 40;

    QSliderViewer(QWidget* parent, const QString& styleSheet);
    ~QSliderViewer() override;

    void setArrowStyle(bool shown, const QString& leftStyle, const QString& rightStyle, QSize arrowSize);
    void addButton(QPushButton* button);
    QPushButton* addImageButton(const ContentItem& item);
    void clearItems() { m_items.clear(); }
    void setArrowsVisible(bool visible);
    void setContentStyle(const QString& styleSheet);

    QPushButton* leftArrow() const { return m_left; }
    QPushButton* rightArrow() const { return m_right; }
    QScrollArea* scrollArea() const { return m_scroll; }
    QWidget* content() const { return m_content; }

signals:
    void signal_clicked_content(QPushButton* button);

public slots:
    void slot_left_clicked();
    void slot_right_clicked();
    void slot_clicked_content(QPushButton* button);
    void slot_clicekd_content();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();

    bool m_arrowsShown = true;
    QPushButton* m_left;
    QPushButton* m_right;
    int m_arrowWidth = 0;
    int m_arrowHeight = 0;
    QScrollArea* m_scroll;
    QWidget* m_content;
    std::vector<ContentItem> m_items;
};
