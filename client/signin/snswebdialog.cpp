#include "snswebdialog.h"

#include "client/webapi/snsauthsession.h"
#include "client/webapi/webapicert.h"


#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QtWebKit/QWebSettings>
#include <QtWebKitWidgets/QWebView>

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
    , m_webView(new QWebView(this))
{
    setContentsMargins(7, 7, 7, 7);
    QWebSettings::globalSettings()->setDefaultTextEncoding(QStringLiteral("utf-8"));
    m_webView->setObjectName(QStringLiteral("m_webView"));
    m_webView->load(url);
    m_webView->setGeometry(0, 0, width, height);
    m_webView->show();

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, width, height);
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(width, height), available));

    if (m_session->providerCode() == QLatin1String("GP"))
        connect(m_webView, &QWebView::titleChanged, this, &SnsWebDialog::webTitleChanged);
    else if (m_session->providerCode() == QLatin1String("FB"))
        connect(m_webView, &QWebView::urlChanged, this, &SnsWebDialog::webUrlChanged);
}

SnsWebDialog::~SnsWebDialog() = default;

void SnsWebDialog::run(std::shared_ptr<const SnsAuthSession> session, const QUrl& url, int width, int height,
                       ReplyHandler onReply)
{
    const std::unique_ptr<SnsWebDialog, LaterDeleter> dialog(
        new SnsWebDialog(std::move(session), url, width, height, std::move(onReply)));
    runningDialog() = dialog.get();
    dialog->exec();
}

SnsWebDialog* SnsWebDialog::current()
{
    return runningDialog();
}

void SnsWebDialog::webTitleChanged(const QString& title)
{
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
    disconnect(m_webView, nullptr, this, nullptr);
    close();
    if (m_onReply)
        m_onReply(reply);
}
