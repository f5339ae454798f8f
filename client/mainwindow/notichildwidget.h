#pragma once

#include <QString>
#include <QWidget>

class AdvancePushButton;
class NotiWidget;
class QAutoHideScrollBar;
class QLabel;
class QListWidgetItem;
class QNotiListWidget;
class NotiListItemWidget;

// One page of the notification list: the items, or an empty-state text, or a waiting
// animation while the notification loader runs; and a show-all link.
class NotiChildWidget : public QWidget
{
    Q_OBJECT

public:
    NotiChildWidget(QWidget* parent, NotiWidget* owner, const QString& emptyText, const QString& showAllText);

    virtual int updateList(NotiWidget* owner) = 0;
    virtual QString getShowAllUrl() = 0;

    bool isWaiting() const { return m_waiting; }
    QNotiListWidget* list() const { return m_list; }
    QLabel* emptyLabel() const { return m_empty; }
    AdvancePushButton* showAllButton() const { return m_showAll; }
    // The item widget of a row.
    NotiListItemWidget* itemWidget(int row) const;

    static constexpr int kMaxItems = 10;

public slots:
    void chkBlank();
    void onClickedShowAll();
    void startWaiting();
    void stopWaiting();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void addItem(QListWidgetItem* item, NotiListItemWidget* widget);
    NotiWidget* owner() const { return m_owner; }

private:
    QLabel* m_empty;
    AdvancePushButton* m_showAll;
    QNotiListWidget* m_list;
    QLabel* m_waitingLabel;
    bool m_waiting = false;
    NotiWidget* m_owner;
    QAutoHideScrollBar* m_scrollBar;
};
