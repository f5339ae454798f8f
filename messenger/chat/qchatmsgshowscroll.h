#pragma once

#include "chatcontentinfo.h"

#include <QScrollArea>

#include <list>
#include <memory>
#include <vector>

class QChatMsgShowScrollBg;
class QContent;

// A room's message list: one message widget per record, stacked from the bottom up with fixed
// margins and gaps, own messages on the right. The view stays at the bottom when it was there;
// text bubbles are selected by dragging and copied with Ctrl+C, one line each.
class QChatMsgShowScroll : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int kSideMargin = 15;
    static constexpr int kGap = 10;

    QChatMsgShowScroll(QWidget* parent, int mode = -1);
    ~QChatMsgShowScroll() override;

    void setRoomIndex(int index) { m_roomIndex = index; }
    int roomIndex() const { return m_roomIndex; }

    // Makes, lays out and shows the widget for the record; null (nothing added) for a type no
    // widget is made for. An own picture starts its upload.
    // The message widgets kept; beyond it the oldest go (the member scrolls through the rest).
    static constexpr std::size_t kMaxContents = 500;
    QContent* addContent(std::unique_ptr<ChatContentInfo> info);
    // The records in order, laid out once for all of them; only the newest kMaxContents are made.
    void addContents(std::vector<std::unique_ptr<ChatContentInfo>> infos);
    void relayout(bool measure);
    // The messages of the member and about them show the name the server's record now gives.
    void renameMember(const QString& jid, const QString& name);

    const std::list<QContent*>& contents() const { return m_contents; }
    QChatMsgShowScrollBg* background() const { return m_background; }
    // The copy text of the selected messages, as Ctrl+C puts it on the clipboard.
    QString selectedText() const;
    void clearSelection();

signals:
    // An own picture of the list did not reach the room.
    void signal_pictureNotSent();

public slots:
    void slot_download_complete();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int contentWidthFor(int type) const;
    void selectUnder(int y);
    // Makes and shows the record's widget, not yet placed; null when none is made.
    QContent* makeContent(std::unique_ptr<ChatContentInfo> info);
    // Drops the oldest messages until `kept` are left.
    void dropOldest(std::size_t kept);

    std::list<QContent*> m_contents;
    QChatMsgShowScrollBg* m_background;
    int m_roomIndex = -1;
    bool m_followEnd = true;
};
