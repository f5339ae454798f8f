#include "webkitpageview.h"

#include <QtWebKit/QWebSettings>

WebKitPageView::WebKitPageView(QWidget* parent)
    : QWebView(parent)
{
    QWebSettings::globalSettings()->setDefaultTextEncoding(QStringLiteral("utf-8"));
    // A handler may replace itself while it runs: each call works on a copy.
    connect(this, &QWebView::titleChanged, this, [this](const QString& title) {
        if (const TitleHandler handler = m_onTitle)
            handler(title);
    });
    connect(this, &QWebView::urlChanged, this, [this](const QUrl& address) {
        if (const UrlHandler handler = m_onUrl)
            handler(address);
    });
}

extern "C" __attribute__((visibility("default"))) WebPageView* quarn_web_page_view(int version, QWidget* parent)
{
    if (version != kWebPageViewVersion)
        return nullptr;
    return new WebKitPageView(parent);
}
