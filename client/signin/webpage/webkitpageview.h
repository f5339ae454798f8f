#pragma once

#include "webpageview.h"

#include <QtWebKitWidgets/QWebView>

// The web page view over QtWebKit, inside the module "quarn_webpage".
class WebKitPageView final : public QWebView, public WebPageView
{
public:
    explicit WebKitPageView(QWidget* parent);

    QWidget* widget() override { return this; }
    void load(const QUrl& address) override { QWebView::load(address); }
    QUrl url() const override { return QWebView::url(); }
    void setTitleHandler(TitleHandler handler) override { m_onTitle = std::move(handler); }
    void setUrlHandler(UrlHandler handler) override { m_onUrl = std::move(handler); }

private:
    TitleHandler m_onTitle;
    UrlHandler m_onUrl;
};
