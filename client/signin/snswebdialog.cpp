#include "snswebdialog.h"

#include "platform/os/moduleloader.h"
#include "client/webapi/snsauthsession.h"
#include "client/webapi/webapicert.h"
#include "webpage/webpageview.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace {

QPointer<SnsWebDialog>& runningDialog()
{
    static QPointer<SnsWebDialog> dialog;
    return dialog;
}

struct LaterDeleter
{
    void operator()(QObject* object) const { object->deleteLater(); }
};

} // namespace

SnsWebDialog::SnsWebDialog(std::shared_ptr<const SnsAuthSession> session, const QUrl& url, int width, int height,
                           ReplyHandler onReply, QWidget* parent)
    : QDialog(parent)
    , m_session(std::move(session))
    , m_onReply(std::move(onReply))
    , m_webView(nullptr)
{
    setContentsMargins(7, 7, 7, 7);
    QString error;
    m_webView = makePageView(this, &error);
    if (!m_webView) {
        qWarning("The provider's sign-in page cannot be shown: %s", qUtf8Printable(error));
        return;
    }
    QWidget* const view = m_webView->widget();
    view->setObjectName(QStringLiteral("m_webView"));
    m_webView->load(url);
    view->setGeometry(0, 0, width, height);
    view->show();

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, width, height);
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(width, height), available));

    if (m_session->providerCode() == QLatin1String("GP"))
        m_webView->setTitleHandler([this](const QString& title) { webTitleChanged(title); });
    else if (m_session->providerCode() == QLatin1String("FB"))
        m_webView->setUrlHandler([this](const QUrl& address) { webUrlChanged(address); });
}

WebPageView* SnsWebDialog::makePageView(QWidget* parent, QString* error)
{
    const auto entry = reinterpret_cast<WebPageViewEntry>(
        ModuleLoader::entry(QLatin1String(kWebPageModule), kWebPageViewEntry, error));
    if (!entry)
        return nullptr;
    WebPageView* view = entry(kWebPageViewVersion, parent);
    if (!view && error)
        *error = QStringLiteral("the module %1 was built for another version of the client")
                     .arg(ModuleLoader::fileName(QLatin1String(kWebPageModule)));
    return view;
}

SnsWebDialog::~SnsWebDialog() = default;

void SnsWebDialog::run(std::shared_ptr<const SnsAuthSession> session, const QUrl& url, int width, int height,
                       ReplyHandler onReply)
{
    const std::unique_ptr<SnsWebDialog, LaterDeleter> dialog(
        new SnsWebDialog(std::move(session), url, width, height, std::move(onReply)));
    if (!dialog->webView())
        return;
    runningDialog() = dialog.get();
    dialog->exec();
}

SnsWebDialog* SnsWebDialog::current()
{
    return runningDialog();
}

void SnsWebDialog::webTitleChanged(const QString& title)
{
    if (m_webView)
        checkPage(m_webView->url(), title);
}

void SnsWebDialog::webUrlChanged(const QUrl& url)
{
    checkPage(url, QString());
}

void SnsWebDialog::checkPage(const QUrl& pageUrl, const QString& title)
{
    const QString text = m_session->pageText(pageUrl, title);
    if (text.isEmpty())
        return;
    QPointer<SnsWebDialog> self(this);
    WebapiCert::Instance().checkSnsPage(text, [self, onReply = m_onReply](const QString& reply) {
        if (self)
            self->finish(reply);
        else if (onReply)
            onReply(reply);
    });
}

void SnsWebDialog::finish(const QString& reply)
{
    // No later page of this road may start a second exchange.
    if (m_webView) {
        m_webView->setTitleHandler({});
        m_webView->setUrlHandler({});
    }
    close();
    if (m_onReply)
        m_onReply(reply);
}
