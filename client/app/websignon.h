#pragma once

class QString;
class QUrl;

// Opens a page of the platform in the member's browser already signed in: only pages on a
// host of the environment table's web pages, and the page address carries a one-time code,
// never a token.
class WebSignOn
{
public:
    // Whether a page address lies on a host of the environment table's web pages.
    static bool isPlatformPage(const QUrl& url);
    // Whether the browser was asked to open the page.
    static bool open(const QString& url);
};
