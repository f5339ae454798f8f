#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace quarn::test {

// Takes every address the button hands to the desktop, whatever its scheme.
class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    static inline const QStringList kSchemes{"http", "https", "file", "hvzu", "javascript", "smb", "ftp"};
    OpenedUrls()
    {
        for (const QString& scheme : kSchemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~OpenedUrls() override
    {
        for (const QString& scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QStringList opened;
public slots:
    void open(const QUrl& url) { opened.append(url.toString()); }
};

} // namespace quarn::test
