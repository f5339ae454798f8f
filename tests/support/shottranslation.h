#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

namespace quarn::test {

// The translation QUARN_SCREENSHOT_QM names (a compiled .qm), installed while a picture is drawn so
// the windows can be looked at in that language; nothing when the variable is not set.
class ShotTranslation
{
public:
    ShotTranslation()
    {
        const QString qm = qEnvironmentVariable("QUARN_SCREENSHOT_QM");
        m_installed = !qm.isEmpty() && m_translator.load(qm) && QCoreApplication::installTranslator(&m_translator);
    }
    ~ShotTranslation()
    {
        if (m_installed)
            QCoreApplication::removeTranslator(&m_translator);
    }
    bool installed() const { return m_installed; }
    ShotTranslation(const ShotTranslation&) = delete;
    ShotTranslation& operator=(const ShotTranslation&) = delete;

private:
    QTranslator m_translator;
    bool m_installed = false;
};

} // namespace quarn::test
