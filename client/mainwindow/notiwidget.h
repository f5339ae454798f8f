#pragma once

#include <QString>
#include <QWidget>

class NotiChildWidget;
class NotiHeader;
class QLabel;
class QPushButton;
class QStackedWidget;

// The notification list popup under the title bar's notification button: a header with the
// notice and friend-request tabs and one page per kind of notification.
class NotiWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NotiWidget(QWidget* parent);

    void refreshPages(bool waiting);
    void setWaiting(bool waiting);

    NotiHeader* header() const { return m_header; }
    NotiChildWidget* page(int index) const;
    int currentPage() const { return m_currentPage; }
    QStackedWidget* stack() const { return m_stack; }

    // The setting "notiFriendRequest"; on when the application has no settings.
    static bool friendRequestsShown();

signals:
    void updateNotiCount(int type);
    void signalFriendRequest(QString sq, QString nick);

public slots:
    void onClickedHeader(int nSel);
    void onClickedMoreBtn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* m_frame;
    NotiHeader* m_header;
    QStackedWidget* m_stack;
    QLabel* m_title;
    QPushButton* m_more;
    int m_currentPage = 0;
};
