#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class QTemporaryDir;

// Opens web pages in the member's browser without their address on any command line: another
// local user reads every process's arguments (/proc/PID/cmdline), and a page's query may hold a
// one-time sign-in code that whoever trades it first wins. The address goes into a forwarding
// page, 0600 in a folder of this opener's own (0700). The desktop's portal
// (org.freedesktop.portal.OpenURI) is handed the page as an open descriptor where a session bus
// is there; otherwise, or when the portal refuses, the opener program ("xdg-open" on the PATH)
// gets the page's file name. Each page is removed once the browser has had time to read it (its
// code is spent by then), and the folder goes with the opener. GUI thread.
class WebPageOpener : public QObject
{
    Q_OBJECT
public:
    static constexpr int kKeepPageMs = 60000;
    static const char* const kOpenerProgram;
    // Where the pages go: a folder kFolderPrefix + six characters in pagesBase(), 0700, and in
    // it files kPagePrefix + six characters + ".html", 0600.
    static constexpr const char* kFolderPrefix = "quarn-pages-";
    static constexpr const char* kPagePrefix = "page-";
    // The user's private runtime folder when there is one, else the temporary folder.
    static QString pagesBase();

    explicit WebPageOpener(QObject* parent = nullptr, int keepPageMs = kKeepPageMs);
    ~WebPageOpener() override;

    // Routes QDesktopServices::openUrl of every http and https address through this opener.
    void installForWebPages();
    // The folder the pages are written to, made with the first page; empty before it, or when
    // it could not be made.
    QString folder() const;
    // The forwarding page for an address, as written into the page's file.
    static QByteArray forwardingPage(const QUrl& url);

public slots:
    // False for anything but an http(s) address, or when no page could be written or opened.
    bool open(const QUrl& url);

signals:
    // The page was removed (its file name), for those who wait on it.
    void pageRemoved(const QString& path);

private:
    bool makeFolder();
    QString writePage(const QUrl& url);
    bool openThroughPortal(const QString& page);
    bool startOpener(const QString& page);
    void removeLater(const QString& page);
    void remove(const QString& page);

    const int m_keepPageMs;
    std::unique_ptr<QTemporaryDir> m_folder;
};
