#pragma once

#include "configdirtychk.h"

class ConfigGroupWidget;
class QCheckBox;

namespace conf {
class ConfigNoti;
}

// Page 1 of the settings dialog: which notices the client shows and whether a sound plays.
// Members of the section without a control here keep their stored values.
class ConfigPageNotification : public ConfigDirtyChk
{
    Q_OBJECT

public:
    // The section is not owned.
    ConfigPageNotification(conf::ConfigNoti* section, QWidget* parent = nullptr);

    QCheckBox* soundBox() const { return m_sound; }
    QCheckBox* followBox() const { return m_follow; }
    QCheckBox* commentBox() const { return m_comment; }
    QCheckBox* likeBox() const { return m_like; }
    QCheckBox* shareBox() const { return m_share; }
    QCheckBox* tagBox() const { return m_tag; }
    QCheckBox* friendRequestBox() const { return m_friendRequest; }
    QCheckBox* requestAcceptedBox() const { return m_requestAccepted; }

public slots:
    bool saveChange() override;
    void revertChange() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCheckBox* addNotice(const QString& text, bool checked);
    void sendAlarmLog() const;

    conf::ConfigNoti* m_section;
    QCheckBox* m_follow = nullptr;
    QCheckBox* m_comment = nullptr;
    QCheckBox* m_like = nullptr;
    QCheckBox* m_share = nullptr;
    QCheckBox* m_tag = nullptr;
    QCheckBox* m_friendRequest = nullptr;
    QCheckBox* m_requestAccepted = nullptr;
    QCheckBox* m_sound = nullptr;
    ConfigGroupWidget* m_soundGroup = nullptr;
    ConfigGroupWidget* m_noticeGroup = nullptr;
};
