#include "desktoplanguage.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QString DesktopLanguage::code(const QProcessEnvironment& environment)
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = environment.value(QString::fromLatin1(name));
        if (value.isEmpty())
            continue;
        return value.startsWith(QLatin1String("ko"), Qt::CaseInsensitive) ? QStringLiteral("ko") : QStringLiteral("en");
    }
    return QStringLiteral("en");
}

bool DesktopLanguage::loadQtTexts(QTranslator& translator, const QString& language)
{
    if (language.isEmpty() || language == QLatin1String("en"))
        return false;
    return translator.load(QStringLiteral("qtbase_") + language, QLibraryInfo::location(QLibraryInfo::TranslationsPath));
}

void DesktopLanguage::applyFormats(const QString& language)
{
    QLocale::setDefault(language == QLatin1String("ko") ? QLocale(QLocale::Korean, QLocale::SouthKorea)
                                                        : QLocale(QLocale::English, QLocale::UnitedStates));
}
