#include "platform/vexcore/sha256.h"
#include "platform/vexcore/vexfacade.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using VexCore::DecodeResult;
using VexCore::VexFacade;

namespace {

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

QByteArray read(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QByteArray pattern(int size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 x = static_cast<quint32>(seed) * 2654435761u + 1;
    for (int i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        bytes[i] = static_cast<char>(x >> 24);
    }
    return bytes;
}

std::string sha(const QByteArray& bytes)
{
    VexCore::Sha256 hash;
    hash.update(bytes.constData(), static_cast<size_t>(bytes.size()));
    return hash.hexDigest();
}

} // namespace

TEST(VexFacade, DecodeChecksWhatItProducesAndLeavesNothingOnFailure)
{
    QTemporaryDir dir;
    const QByteArray base = pattern(512 * 1024, 1);
    QByteArray target = base;
    target.replace(4000, 100, pattern(100, 2));
    target.append(pattern(3000, 3));
    const QString basePath = dir.filePath("base");
    const QString otherPath = dir.filePath("other");
    const QString targetPath = dir.filePath("target");
    const QString diffPath = dir.filePath("diff");
    const QString corruptPath = dir.filePath("corrupt");
    write(basePath, base);
    write(otherPath, pattern(512 * 1024, 9));
    write(targetPath, target);
    ASSERT_TRUE(VexFacade::Encode(basePath.toStdString(), targetPath.toStdString(), diffPath.toStdString(), 19));
    EXPECT_LT(QFile(diffPath).size(), 10000); // a diff, not a copy
    QByteArray corrupt = read(diffPath);
    corrupt[corrupt.size() / 2] = static_cast<char>(corrupt[corrupt.size() / 2] ^ 0x40);
    write(corruptPath, corrupt);

    struct Case
    {
        const char* name;
        QString diff;
        QString base;
        int64_t size;
        std::string hash;
        DecodeResult expected;
    } cases[] = {
        {"the right base gives the target", diffPath, basePath, target.size(), sha(target), DecodeResult::Ok},
        {"a wrong base is caught", diffPath, otherPath, target.size(), sha(target), DecodeResult::Corrupt},
        {"a wrong expected size is caught", diffPath, basePath, target.size() + 1, sha(target), DecodeResult::SizeMismatch},
        {"a wrong expected hash is caught", diffPath, basePath, target.size(), sha(base), DecodeResult::HashMismatch},
        {"a damaged diff is caught", corruptPath, basePath, target.size(), sha(target), DecodeResult::Corrupt},
        {"a missing base is reported", diffPath, dir.filePath("none"), target.size(), sha(target),
         DecodeResult::BaseUnreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = dir.filePath("out");
        write(out, "an older, longer output that must not survive");
        VexCore::DecodeExpectation expect;
        expect.size = c.size;
        expect.sha256Hex = c.hash;
        const DecodeResult result = VexFacade::Decode(c.diff.toStdString(), c.base.toStdString(), out.toStdString(), expect);
        EXPECT_EQ(result, c.expected) << VexCore::decodeResultText(result);
        if (c.expected == DecodeResult::Ok)
            EXPECT_EQ(read(out), target);
        else
            EXPECT_FALSE(QFile::exists(out));
    }
}
