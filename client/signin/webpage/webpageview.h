#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

// A web page shown in a window of ours: the provider's pages of a social sign-in. The web engine
// (QtWebKit, with its GStreamer, ICU, XML and SQLite) lives in the module "quarn_webpage", which
// the client loads only when the first such page opens; this interface is all the client sees of
// it. The view is a widget owned by the parent it was made with; GUI thread only.
class WebPageView
{
public:
    using TitleHandler = std::function<void(const QString& title)>;
    using UrlHandler = std::function<void(const QUrl& url)>;

    virtual QWidget* widget() = 0;
    virtual void load(const QUrl& url) = 0;
    virtual QUrl url() const = 0;
    // Each change of the page's title or address; an empty handler stops the reports.
    virtual void setTitleHandler(TitleHandler handler) = 0;
    virtual void setUrlHandler(UrlHandler handler) = 0;

protected:
    ~WebPageView() = default;
};

// The module's entry, with C linkage: a new view in parent, or null when the module was built
// for another version of this interface.
constexpr int kWebPageViewVersion = 1;
constexpr const char kWebPageModule[] = "quarn_webpage";
constexpr const char kWebPageViewEntry[] = "quarn_web_page_view";
using WebPageViewEntry = WebPageView* (*)(int version, QWidget* parent);
