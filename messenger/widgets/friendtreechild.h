#pragma once

#include "friendtreewidget.h"
#include "roworder.h"

#include <optional>
#include <string>

class QProfile;
class QTreeWidgetItem;

// The row of one person in a friend tree (or the placeholder row of an empty category):
// picture, nickname, an optional second line, hover and selection fills, and the drop target
// of friend drag and drop. Rows of other lists derive from it.
class FriendTreeChild : public FriendTreeWidget
{
    Q_OBJECT

public:
    static constexpr int kRightReserve = 30;
    static constexpr int kPictureX = 20;
    static constexpr int kPictureSize = 34;
    static constexpr int kTextX = 66;

    explicit FriendTreeChild(QWidget* parent = nullptr);

    void setInfo(const QString& userId, const QString& nickname, bool placeholder, bool presenceDot,
                 const QString& text, bool useCache, bool saveToDisk);
    void updateInfo(const QString& nickname, const QString& subText, const QString& text, const QString& imageUrl,
                    const int& state);
    void setNickname(const QString& nickname);
    void setSubText(const QString& subText);
    void setProfileImageUrl(const QString& url);
    void setTreeItem(QTreeWidgetItem* item) { m_item = item; }
    QTreeWidgetItem* treeItem() const { return m_item; }
    void setSelected(bool selected);
    void setSingleLine(bool singleLine) { m_singleLine = singleLine; }
    void setRoundProfile(bool round);

    std::string getUserId() const { return m_userId.toStdString(); }
    QString userId() const { return m_userId; }
    QString nickname() const { return m_nickname; }
    std::wstring getNickNameW() const { return m_nickname.toStdWString(); }
    QString subText() const { return m_subText; }
    QString text() const { return m_text; }
    QString imageUrl() const { return m_imageUrl; }
    int state() const { return m_state; }
    bool isPlaceholder() const { return m_placeholder; }
    QProfile* profile() const { return m_profile; }

    // A chat-room member row answers its flags, which rank it before presence and name.
    virtual std::optional<RowOrder::RoomMember> roomMember() const { return std::nullopt; }

signals:
    void signal_DropEvent(QString destHeader);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool acceptFriendDrag(QDropEvent* event);
    QString categoryName() const;
    bool isItemSelected() const;

    QString m_userId;
    QString m_nickname;
    QString m_subText = QString::number(-1);
    QString m_imageUrl;
    QString m_text;
    int m_state = 5;
    bool m_placeholder = false;
    QProfile* m_profile = nullptr;
    QTreeWidgetItem* m_item = nullptr;
    bool m_singleLine = false;
};

// Whether Control is held now (multiple selection in the trees).
bool isCtrlPressed();

// The MIME format the friend list drags friends in.
inline constexpr char kFriendDragFormat[] = "application/x-dnditemdata";
