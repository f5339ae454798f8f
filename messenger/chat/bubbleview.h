#pragma once

#include <QString>
#include <QTextBrowser>

// The colours of a text bubble, by colour name.
struct BubbleColors
{
    QString background;
    QString border;
    QString selection;
    QString text;
    QString time;
};

// The bubble of a text message: the member's text with links and emoticon pictures (every
// text escaped first, MessageText), the time painted inside at the bottom left. Copying leaves
// the picture placeholders out.
class BubbleView : public QTextBrowser
{
    Q_OBJECT

public:
    BubbleView(QWidget* parent, BubbleColors colors);
    ~BubbleView() override;

    // Fills the bubble; puts a space before every line break of the caller's text.
    void setMessage(QString& text);
    void setTimeText(const QString& text) { m_timeText = text; }
    const QString& timeText() const { return m_timeText; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    BubbleColors m_colors;
    QString m_timeText;
};
