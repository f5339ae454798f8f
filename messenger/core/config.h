#pragma once

#include <QJsonObject>
#include <QObject>

// A settings section of the messenger's configuration.
class config : public QObject
{
    Q_OBJECT

public:
    explicit config(QObject* parent) : QObject(parent) {}

    virtual void load(const QJsonObject& section) { m_section = section; }
    virtual void loadVoice(const QJsonObject& root) { m_voiceRoot = root; }
    virtual void saveVoice(QJsonObject& out) const { Q_UNUSED(out) }

protected:
    QJsonObject m_section;
    QJsonObject m_voiceRoot;
};
