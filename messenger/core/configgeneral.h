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
    const std::string& language() const { return m_language; }

private:
    std::unique_ptr<QTranslator> m_translator;
    std::string m_language;
};
