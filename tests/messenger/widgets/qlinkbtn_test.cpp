// The link button opens web pages only.
#include "openedurls.h"
#include "widgetkit.h"

#include "messenger/widgets/qlinkbtn.h"

#include <gtest/gtest.h>

namespace {

TEST(QLinkBtn, OpensHttpAndHttpsOnly)
{
    quarn::test::WidgetKitEnv env;
    const struct
    {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://www.quarngames.com/help", true},
        {"http://www.quarngames.com/", true},
        {"HTTPS://example.org/a", true},
        {"file:///etc/passwd", false},
        {"hvzu://run/7", false},
        {"javascript:alert(1)", false},
        {"smb://host/share", false},
        {"ftp://example.org/x", false},
        {"https:///no-host", false},
        {"", false},
    };
    for (const auto& c : cases) {
        quarn::test::OpenedUrls urls;
        QLinkBtn button(nullptr);
        button.setLink("link", c.url, 12);
        button.click();
        EXPECT_EQ(urls.opened.size(), c.opens ? 1 : 0) << c.url;
    }
}

} // namespace
