#include "configgeneral.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTranslator>

namespace {

const char kProject[] = ":/language/hvmessenger";

} // namespace

// The compiled translations live in this static library; naming them here keeps the linker from
// dropping them and registers them before the first language is set.
static void registerTranslations()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(hvmessenger_language);
        return true;
    }();
    (void)done;
}

configGeneral::configGeneral(QObject* parent) : config(parent)
{
    registerTranslations();
}

configGeneral::~configGeneral()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

void configGeneral::load(const QJsonObject& section)
{
    config::load(section);
    // The host's language stands: a configuration read later never puts its own back.
    if (!m_hostChose && section.contains(QStringLiteral("lang")))
        setLanguage(section.value(QStringLiteral("lang")).toString());
}

void configGeneral::chooseLanguage(const QString& code)
{
    m_hostChose = true;
    setLanguage(code);
}

void configGeneral::setLanguage(const QString& code)
{
    qDebug() << "strProjectName : " << kProject << "strNation : " << code;
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    else
        m_translator = std::make_unique<QTranslator>();
    const QString file = QStringLiteral("%1_%2.qm").arg(QLatin1String(kProject), code);
    if (m_translator->load(file)) {
        const bool installed = QCoreApplication::installTranslator(m_translator.get());
        qDebug() << "set language : " << file << "install : " << installed;
    }
    m_language = code.toStdString();
}
