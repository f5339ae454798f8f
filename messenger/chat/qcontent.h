#pragma once

#include "chatcontentinfo.h"

#include <QByteArray>
#include <QFont>
#include <QRect>
#include <QWidget>

#include <memory>
#include <string>

class QProgressBar;
class QTime;

// The base of every entry of a room's message list. The list hands it its record, asks it for
// its size for the width available and selects it; the widget owns the record. A plain widget
// that paints itself: a room keeps hundreds of these, so each holds no text document, scroll
// bars or style sheet of its own (a bubble's text is a child of its own), and the dark cover
// of a selected message is made when it is first selected.
class QContent : public QWidget
{
    Q_OBJECT

public:
    explicit QContent(QWidget* parent);
    ~QContent() override;

    virtual void setContent(std::unique_ptr<ChatContentInfo> info);
    // Fixes the widget's size for the available rectangle and returns it.
    virtual QSize layoutContent(const QRect& available) = 0;
    virtual int contentType() const;

    const ChatContentInfo* content() const { return m_info.get(); }
    // The server's record names the member anew; true when this message showed the old name.
    bool renameMember(const QString& jid, const QString& name);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    virtual QSize richTextSize(const QFont& font, QString text, const QRect& rect);
    virtual QSize textSize(const QFont& font, const QString& text, const QRect& rect) const;
    virtual int contentWidth(const QRect& rect);
    void stampTime(ChatContentInfo* info) const;
    void stampTime() { stampTime(m_info.get()); }
    // "am 11 : 59", "pm 00 : 05": the time text of a message stamped at that time.
    static QString timeTextFor(const QTime& time);

signals:
    void signal_download_complete();

public slots:
    virtual void slot_upload_complete(QByteArray& response);
    virtual void slot_uploadProgress(qint64 bytesSent, qint64 bytesTotal);
    virtual void slot_upload_error(int nError, std::string strErrorString);
    virtual void slot_download_complete();
    virtual void slot_downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    virtual void slot_download_error(int nError, std::string strErrorString);
    virtual void slot_CancelProgress();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Presses and drags on a message stay with it, as they would on a text view: only the
    // list's background starts a drag selection.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    ChatContentInfo* info() const { return m_info.get(); }
    // The progress bar of a picture transfer, hidden.
    static QProgressBar* makeTransferBar(QWidget* parent);

    int m_emoticonCount = -1;
    QFont m_messageFont;
    QFont m_timeFont;
    QFont m_systemFont;
    QFont m_nickFont;
    QRect m_lastTextRect;

private:
    QWidget* m_selectionOverlay = nullptr;
    bool m_selected = false;
    std::unique_ptr<ChatContentInfo> m_info;
};
