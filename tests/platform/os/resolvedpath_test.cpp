#include "platform/os/resolvedpath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ResolvedPath, LinksAreFollowedBeforeTheFolderIsJudged)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString inside = root.path() + "/games";
    const QString outside = root.path() + "/elsewhere";
    ASSERT_TRUE(QDir().mkpath(inside + "/bin") && QDir().mkpath(outside));
    for (const QString& path : {inside + "/bin/game", outside + "/tool"}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(outside + "/tool", inside + "/bin/escape"));
    ASSERT_TRUE(QFile::link(inside, root.path() + "/games-link"));

    struct Row
    {
        const char* description;
        QString path;
        QString folder;
        bool inside;
    };
    const Row rows[] = {
        {"a file of the folder", inside + "/bin/game", inside, true},
        {"a folder reached through a link", inside + "/bin/game", root.path() + "/games-link", true},
        {"a link that leads out", inside + "/bin/escape", inside, false},
        {"dot-dot out of the folder", inside + "/../elsewhere/tool", inside, false},
        {"the folder itself", inside, inside, false},
        {"a file that does not exist", inside + "/bin/none", inside, false},
        {"a folder that does not exist", inside + "/bin/game", root.path() + "/none", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ResolvedPath::liesInside(row.path, row.folder), row.inside) << row.description;
}
