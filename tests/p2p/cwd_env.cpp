// The library writes its log files into the current folder; each test program works in a
// private one, removed at its end.
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

namespace {

class PrivateFolder : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/p2p-test-XXXXXX");
        ASSERT_EQ(::chdir(m_dir->path().toLocal8Bit().constData()), 0);
    }
    void TearDown() override
    {
        [[maybe_unused]] const int ignored = ::chdir("/");
        m_dir.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new PrivateFolder);

} // namespace
