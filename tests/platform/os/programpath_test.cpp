#include "platform/os/programpath.h"

#include "tempenv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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

// The kernel's link text of a running program, in each state its file can be in: the folder is
// the program's as long as the kernel still names one that exists.
TEST(ProgramPath, WhatTheKernelsLinkTextTells)
{
    quarn::test::TempEnv env;
    const QString t = env.root();
    for (const char* file : {"program/hvzu_auto", "my programs/quarn", "x (deleted)/hvzu_auto", "odd/odd (deleted)"})
        env.writeFile(file, "#!/bin/sh\n");
    QDir().mkpath(t + "/emptied");
    struct Row
    {
        const char* description;
        QString linkText;
        QString filePath, folder, baseName; // all empty: not known
    };
    const Row rows[] = {
        {"a program as it was started", t + "/program/hvzu_auto", t + "/program/hvzu_auto", t + "/program/",
         "hvzu_auto"},
        {"a program whose name a newer program took over", t + "/program/hvzu_auto (deleted)",
         t + "/program/hvzu_auto", t + "/program/", "hvzu_auto"},
        {"a program removed while it runs, in a folder that stays", t + "/emptied/hvzu_auto (deleted)",
         t + "/emptied/hvzu_auto", t + "/emptied/", "hvzu_auto"},
        {"a folder with spaces", t + "/my programs/quarn", t + "/my programs/quarn", t + "/my programs/", "quarn"},
        {"a folder with spaces, the name taken over", t + "/my programs/quarn (deleted)", t + "/my programs/quarn",
         t + "/my programs/", "quarn"},
        {"a folder named like the mark", t + "/x (deleted)/hvzu_auto", t + "/x (deleted)/hvzu_auto",
         t + "/x (deleted)/", "hvzu_auto"},
        {"a folder named like the mark, the name taken over", t + "/x (deleted)/hvzu_auto (deleted)",
         t + "/x (deleted)/hvzu_auto", t + "/x (deleted)/", "hvzu_auto"},
        {"a file that really carries the mark in its name", t + "/odd/odd (deleted)", t + "/odd/odd (deleted)",
         t + "/odd/", "odd (deleted)"},
        {"the last extension is not part of the base name", t + "/program/hvzu_auto.bin (deleted)",
         t + "/program/hvzu_auto.bin", t + "/program/", "hvzu_auto"},
        {"a program in the filesystem root is in the root", "/hvzu_auto (deleted)", "/hvzu_auto", "/", "hvzu_auto"},
        {"a folder that is gone", t + "/gone/hvzu_auto (deleted)", {}, {}, {}},
        {"no answer from the kernel", "", {}, {}, {}},
        {"the mark alone", " (deleted)", {}, {}, {}},
        {"a relative text", "program/hvzu_auto", {}, {}, {}},
        {"a folder without a file name", t + "/program/", {}, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.description);
        const ProgramPath::Place place = ProgramPath::fromLinkText(row.linkText);
        EXPECT_EQ(place.filePath, row.filePath);
        EXPECT_EQ(place.folder, row.folder);
        EXPECT_EQ(place.baseName, row.baseName);
        EXPECT_EQ(place.known(), !row.folder.isEmpty());
    }
}
