#pragma once

#include <QDialog>
#include <QPoint>

class EmoticonCategoryDlg;
class EmoticonItem;
class EmoticonListDlg;
class QLabel;
class QPushButton;
class QScrollArea;

// The emoticon picker a chat window opens beside itself: a title, a close button, the category
// strip and the grid of the chosen category. A click on an emoticon tells the window through
// signal_emoticonPicked and closes the picker; losing the activation closes it too.
class EmoticonDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kWidth = 311;
    static constexpr int kHeight = 268;

    explicit EmoticonDlg(QWidget* parent);
    ~EmoticonDlg() override;

    void showCategory(int kind, const QString& key);
    void pickEmoticon(const EmoticonItem* item);

    EmoticonCategoryDlg* categoryStrip() const { return m_category; }
    EmoticonListDlg* grid() const { return m_list; }
    QScrollArea* scrollArea() const { return m_scroll; }
    QPushButton* closeButton() const { return m_close; }

signals:
    // The catalogue's own item, valid as long as the catalogue.
    void signal_emoticonPicked(const EmoticonItem* item);

private slots:
    void onClick_btnNormal();
    void onClick_btnReward();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void done(int result) override;

private:
    void layoutChildren();

    QLabel* m_title;
    EmoticonCategoryDlg* m_category = nullptr;
    EmoticonListDlg* m_list = nullptr;
    QPoint m_press;
    QPushButton* m_close;
    QScrollArea* m_scroll;
    bool m_ending = false;
};
