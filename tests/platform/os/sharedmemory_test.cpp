#include "platform/os/sharedmemory.h"

#include <gtest/gtest.h>

#include <QFile>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

using quarn::os::SharedMemory;

namespace {

// Shared memory names are machine-wide: each test makes its own from the process and a counter.
QString uniqueName()
{
    static std::atomic<int> counter{0};
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return QString("/quarn-test-%1-%2-%3").arg(::getpid()).arg(++counter).arg(test ? test->name() : "x");
}

bool nameExists(const QString& name)
{
    const int fd = ::shm_open(QFile::encodeName(name).constData(), O_RDONLY, 0);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

TEST(SharedMemory, CreatedZeroFilledForTheOwnerOnly)
{
    const QString name = uniqueName();
    const mode_t oldMask = ::umask(0);
    SharedMemory block(name, 1296);
    ::umask(oldMask);
    ASSERT_TRUE(block.isValid());
    EXPECT_TRUE(block.isCreator());
    EXPECT_EQ(block.size(), 1296u);
    const auto* bytes = static_cast<const unsigned char*>(block.data());
    for (std::size_t i = 0; i < block.size(); ++i)
        ASSERT_EQ(bytes[i], 0) << "offset " << i;

    struct stat info{};
    ASSERT_EQ(::stat(QFile::encodeName("/dev/shm" + name).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 1296);
}

TEST(SharedMemory, ASecondMappingSeesTheWritesAndOnlyTheCreatorRemovesTheName)
{
    const QString name = uniqueName();
    {
        SharedMemory creator(name, 64);
        ASSERT_TRUE(creator.isValid());
        {
            SharedMemory opener(name.mid(1), 64);
            ASSERT_TRUE(opener.isValid());
            EXPECT_FALSE(opener.isCreator());
            std::memcpy(creator.data(), "written by the creator", 23);
            EXPECT_STREQ(static_cast<const char*>(opener.data()), "written by the creator");
            static_cast<char*>(opener.data())[60] = 'o';
            EXPECT_EQ(static_cast<const char*>(creator.data())[60], 'o');
        }
        EXPECT_TRUE(nameExists(name)) << "an opener must not remove the block";
    }
    EXPECT_FALSE(nameExists(name));
}

TEST(SharedMemory, AnotherProcessOpensTheBlockByName)
{
    const QString name = uniqueName();
    SharedMemory block(name, 1296);
    ASSERT_TRUE(block.isValid());
    std::memcpy(block.data(), "\x01user", 5);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A game opens the block with plain system calls, as it would on its side.
        const int fd = ::shm_open(QFile::encodeName(name).constData(), O_RDWR, 0);
        if (fd < 0)
            ::_exit(2);
        auto* bytes = static_cast<char*>(::mmap(nullptr, 1296, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
        if (bytes == MAP_FAILED || std::memcmp(bytes, "\x01user", 5) != 0)
            ::_exit(3);
        bytes[1292] = 4;
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(static_cast<const char*>(block.data())[1292], 4);
}

struct BadBlock
{
    const char* what;
    QString name;
    std::size_t size;
};

TEST(SharedMemory, RefusesNamesThatAreNotOneComponentAndEmptySizes)
{
    const BadBlock rows[] = {
        {"a name with a folder", "/quarn-test/inner", 16},
        {"an empty name", "", 16},
        {"a bare slash", "/", 16},
        {"a size of zero", uniqueName(), 0},
    };
    for (const BadBlock& row : rows) {
        SCOPED_TRACE(row.what);
        SharedMemory block(row.name, row.size);
        EXPECT_FALSE(block.isValid());
        EXPECT_EQ(block.data(), nullptr);
        EXPECT_EQ(block.size(), 0u);
    }
}

TEST(SharedMemory, ABlockOfAnotherUserIsLeftAlone)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a block of another user needs root";
    const QString name = uniqueName();
    const QByteArray path = QFile::encodeName(name);
    const int fd = ::shm_open(path.constData(), O_RDWR | O_CREAT | O_EXCL, 0666);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::fchown(fd, 65534, 65534), 0);
    ::close(fd);
    {
        SharedMemory block(name, 64);
        EXPECT_FALSE(block.isValid());
    }
    EXPECT_TRUE(nameExists(name)) << "the other user's block stays";
    ::shm_unlink(path.constData());
}

} // namespace
