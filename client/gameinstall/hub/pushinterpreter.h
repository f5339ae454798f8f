#pragma once

#include "client/core/csingleton.h"

#include <QJsonObject>
#include <QString>

#include <memory>

class QTimer;

// Runs the short JSON commands the platform pushes over the messenger channel:
// {"launcher": {"sender_type", "sender", "type", "command", "value", "protocolhandler"}}.
// Memo refreshes asked for within 15 seconds are served by one refresh. GUI thread.
class PushInterpreter : public CSingleton<PushInterpreter>
{
    friend class CSingleton<PushInterpreter>;

public:
    static constexpr int kRefreshDelayMs = 15000;

    virtual ~PushInterpreter();

    // False when "sender_type", "sender" or "type" is missing or empty; true otherwise, also
    // for texts that are not JSON.
    bool parsingRun(const QString& pushText);
    bool parsingCommand(const QJsonObject& launcher);
    void startMemoRefresh(const QString& value);
    void refreshMemos();

    bool isRefreshPending() const;
    void setRefreshDelay(int milliseconds);

    // An address of a notice: kept with a web scheme, otherwise "http://" in front.
    static QString noticeLink(const QString& url);

private:
    PushInterpreter();
    void showAdminNotice(const QJsonValue& value);
    void showAchievement(const QString& text);

    std::unique_ptr<QTimer> m_refreshTimer;
    bool m_refreshing = false;
};
