#pragma once

#include <QWidget>

class MyComboBox;
class QProfile;
class QPushButton;

namespace HV {
namespace MessengerUI {

// The band at the top of the expanded home panel: the user's picture, nickname, own presence
// and the pin that keeps the panel from folding away. It knows nothing of the protocol.
class ProfileWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ProfileWidget(QWidget* parent = nullptr);

    void SetNickName(const QString& nickname);
    void SetUserId(const QString& id);
    void SetProfileImageUrl(const QString& url);
    // What the server reports; it never asks the server for anything.
    void SetPresence(int state);
    void SavePresence();
    // Shows the remembered presence again and sends it on (signal_PresenceChanged); returns it.
    int RestorePresence();
    void SetPresenceEnabled(bool enabled);

    QString nickName() const { return m_nickName; }
    QString presenceText() const;
    int presenceState() const;
    MyComboBox* presenceBox() const { return m_box; }
    QPushButton* pinButton() const { return m_pin; }

    static int stateOfRow(int row);
    static int rowOfState(int state);

signals:
    void signal_PresenceChanged(int index);
    void signal_ShowPopup();
    void signal_HidePopup();
    void signal_MouseReleaseEvent();

public slots:
    // A row the member picked in the box.
    void slot_PresenceChanged(int index);
    void slot_ShowPopup();
    void slot_HidePopup();
    void slot_ProfileClicked();
    void slot_ChangeSliderState(bool fix);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitBox();
    void styleBox(bool open);

    QProfile* m_picture;
    MyComboBox* m_box;
    QString m_nickName;
    QString m_userId;
    int m_savedPresence = 5;
    QPushButton* m_pin;
};

} // namespace MessengerUI
} // namespace HV
