#include "qlinkbtn.h"

#include <QDesktopServices>
#include <QUrl>

QLinkBtn::QLinkBtn(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &QLinkBtn::slot_Click);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QPushButton { background-color:transparent; border:0px; color:#6292E2; margin:0px; }"));
}

QLinkBtn::~QLinkBtn() = default;

void QLinkBtn::setLink(const QString& text, const QString& url, int pixelSize)
{
    setText(text);
    m_url = url;
    QFont copy = font();
    copy.setPixelSize(pixelSize);
    setFont(copy);
}

void QLinkBtn::slot_Click()
{
    // The address may come from a server's text: only web pages open, never a file, a program
    // scheme or a script.
    const QUrl url(m_url, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return;
    QDesktopServices::openUrl(url);
}
