#pragma once

#include <QListWidget>
#include <QPixmap>

#include <string>
#include <unordered_map>

class QProfile;

// What the minimised home panel hands the user list for one row.
struct UserRowInfo
{
    QString name;
    int keepOwnPicture = 0;
    QPixmap playingIcon;
    std::string userId;
    QString imageUrl;
    int state = 5;
    bool usePixmapCache = true;
    bool saveToDisk = true;
};

// A list of people, one row per user id, each showing the user's picture with presence dot.
class UserListWidget : public QListWidget
{
    Q_OBJECT

public:
    explicit UserListWidget(QWidget* parent = nullptr);
    ~UserListWidget() override;

    void initView();
    void setDefaultPixmap(const QString& path) { m_default.load(path); }
    void addUser(const UserRowInfo& info);
    void addUser(const QString& name, bool noDefaultPicture, const QPixmap& badge, const std::string& userId,
                 const QString& imageUrl, int state, bool usePixmapCache, bool saveToDisk);
    void setUserState(const std::string& userId, int state);
    void setUserImageUrl(const std::string& userId, const std::string& url);
    void removeAllUsers();
    QProfile* labelOf(const std::string& userId) const;
    size_t userCount() const { return m_rows.size(); }

private:
    std::unordered_map<std::string, QListWidgetItem*> m_rows;
    QPixmap m_default;
};
