#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class SnsAuthSession;
class WebPageView;

// The provider's sign-in and consent pages in a modal window. Every page change (the title
// for Google, the address for Facebook) is checked against the road's session; a code found
// there goes to the certification client, whose final reply ends the road in the reply
// handler the road was started with. The page is a WebPageView of the module "quarn_webpage",
// loaded with the first window; without the module no window opens and the road ends as if the
// member had closed it, with the reason in the log.
class SnsWebDialog : public QDialog
{
    Q_OBJECT

public:
    using ReplyHandler = std::function<void(const QString& reply)>;

    SnsWebDialog(std::shared_ptr<const SnsAuthSession> session, const QUrl& url, int width, int height,
                 ReplyHandler onReply, QWidget* parent = nullptr);
    ~SnsWebDialog() override;

    // Null when the web module could not be loaded.
    WebPageView* webView() const { return m_webView; }

    // Makes the dialog, runs it modally and releases it (deleteLater) once its loop has ended,
    // whether the road finished or the user closed it. Tests reach the running dialog
    // through current().
    static void run(std::shared_ptr<const SnsAuthSession> session, const QUrl& url, int width, int height,
                    ReplyHandler onReply);
    // A new page view in parent from the web module; null, with the reason in error, when the
    // module is missing, damaged or of another version.
    static WebPageView* makePageView(QWidget* parent, QString* error);
    static SnsWebDialog* current();

public slots:
    void webTitleChanged(const QString& title);
    void webUrlChanged(const QUrl& url);

private:
    void checkPage(const QUrl& pageUrl, const QString& title);
    void finish(const QString& reply);

    std::shared_ptr<const SnsAuthSession> m_session;
    ReplyHandler m_onReply;
    WebPageView* m_webView;
};
