#pragma once

#include "config.h"
#include "messengermodel.h"

// The "messenger" section and the voice settings file.
class configMessenger : public config
{
    Q_OBJECT

public:
    explicit configMessenger(QObject* parent) : config(parent) {}

    void load(const QJsonObject& section) override;
    void loadVoice(const QJsonObject& root) override;
    void saveVoice(QJsonObject& out) const override;

    MessengerModel& model() { return m_model; }
    const MessengerModel& model() const { return m_model; }

private:
    MessengerModel m_model;
};
