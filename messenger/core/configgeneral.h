#pragma once

#include "config.h"

#include <QString>

#include <memory>
#include <string>

class QTranslator;

// The "general" section: the language, and the messenger's translation installed for it.
class configGeneral : public config
{
    Q_OBJECT

public:
    explicit configGeneral(QObject* parent);
    ~configGeneral() override;

    void load(const QJsonObject& section) override;
    void setLanguage(const QString& code);
    // The host's choice: set, and kept over whatever a configuration file names afterwards.
    void chooseLanguage(const QString& code);
    bool hostChoseLanguage() const { return m_hostChose; }
    const std::string& language() const { return m_language; }

private:
    std::unique_ptr<QTranslator> m_translator;
    std::string m_language;
    bool m_hostChose = false;
};
