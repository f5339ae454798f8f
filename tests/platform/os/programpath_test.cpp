#include "platform/os/programpath.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

TEST(ProgramPath, NamesTheRunningProgramWhateverTheCurrentFolder)
{
    const QString before = QDir::currentPath();
    QDir::setCurrent(QDir::rootPath());
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();

    EXPECT_EQ(ProgramPath::filePath(), program);
    EXPECT_EQ(ProgramPath::folder(), QFileInfo(program).absolutePath() + '/');
    EXPECT_EQ(ProgramPath::baseName(), QStringLiteral("test_platform_os"));
    QDir::setCurrent(before);
}
