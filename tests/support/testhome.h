#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace quarn::test {

// The private world of one test program, made before anything else runs: its own HOME, XDG data,
// config, cache and runtime folders, its own current folder and engine program folder, all inside one temporary folder
// that goes when the program ends, and QStandardPaths in test mode. Whatever the code under test
// writes by default (documents, desktop entries, logs beside the current folder) lands here and
// never in the member's home or in the build tree another test program works in. A test program
// started by a test keeps the world of the test that started it.
class TestHome
{
public:
    TestHome();
    ~TestHome();
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    bool isValid() const;
    QString root() const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previousFolder;
};

} // namespace quarn::test
