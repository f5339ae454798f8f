#pragma once

#include <QPoint>
#include <QVariant>
#include <QWidget>

class NotiWidget;
class QCircleImageCacheLabel;
class QClickableLabel;
class QLabel;
struct MemoInfo;

// One row of the notification list: a round picture, the message in rich text, its age and
// an unread mark, and a click action. Every text that came from the platform or another
// member is escaped before it enters the rich text.
class NotiListItemWidget : public QWidget
{
    Q_OBJECT

public:
    NotiListItemWidget(QWidget* parent, NotiWidget* owner);

    void setFriendData(const QString& nickname, qint64 timeMs, const QVariant& senderId, bool read);
    void setMemoData(const MemoInfo& memo);

    virtual QString getMessage(int memoType, int memoSq) = 0;
    virtual QString getTypeName() = 0;
    virtual void execute() = 0;

    QVariant data() const { return m_data; }
    bool isRead() const { return m_read; }
    QString labelText() const;
    QString pictureUrl() const { return m_pictureUrl; }
    const QCircleImageCacheLabel* picture() const { return m_picture; }

    // The text without its tags; a "<" without a closing ">" keeps the rest.
    static QString removeHtmlTags(const QString& text);
    // The time line under the message, with the unconfirmed mark for unread rows.
    static QString timeLine(const QString& age, bool read);

signals:
    void signalUpdateSize(int Data);

protected slots:
    void onClickedTextExecute();

private slots:
    void onClickedText(QPoint pos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    NotiWidget* owner() const { return m_owner; }
    void setPicture(const QString& url);
    void fill(const QString& message, const QString& age);

    QVariant m_data;
    bool m_read = false;

private:
    QClickableLabel* m_text;
    NotiWidget* m_owner;
    QLabel* m_line;
    QCircleImageCacheLabel* m_picture;
    QString m_pictureUrl;
};
