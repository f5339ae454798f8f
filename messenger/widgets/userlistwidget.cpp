#include "userlistwidget.h"

#include "mydelegate.h"
#include "qprofile.h"

Q_DECLARE_METATYPE(QProfile*)

UserListWidget::UserListWidget(QWidget* parent) : QListWidget(parent), m_rows(11)
{
    m_rows.max_load_factor(1.0f);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

UserListWidget::~UserListWidget() = default;

void UserListWidget::initView()
{
    setItemDelegate(new MyDelegate(this));
    showMaximized();
}

QProfile* UserListWidget::labelOf(const std::string& userId) const
{
    const auto found = m_rows.find(userId);
    return found == m_rows.end() ? nullptr : found->second->data(MyDelegate::kLabelRole).value<QProfile*>();
}

void UserListWidget::addUser(const QString& name, bool noDefaultPicture, const QPixmap& badge,
                             const std::string& userId, const QString& imageUrl, int state, bool usePixmapCache,
                             bool saveToDisk)
{
    addUser(UserRowInfo{name, noDefaultPicture ? 1 : 0, badge, userId, imageUrl, state, usePixmapCache, saveToDisk});
}

void UserListWidget::addUser(const UserRowInfo& info)
{
    if (m_rows.count(info.userId)) {
        if (QProfile* label = labelOf(info.userId))
            label->setPresenceState(info.state);
        return;
    }
    auto* item = new QListWidgetItem(this);
    item->setData(Qt::DisplayRole, info.name);
    item->setData(Qt::UserRole, QString::fromStdString(info.userId));
    auto* label = new QProfile(this);
    if (info.keepOwnPicture == 0)
        label->setPixmap(m_default);
    label->setPlayingPixmap(info.playingIcon);
    label->setProfileInfo({info.imageUrl.toStdString(), info.state, 6, 6});
    label->setImageFromCache(info.userId);
    label->setProfileImageUrl(info.imageUrl);
    label->setCacheOptions(info.usePixmapCache, info.saveToDisk);
    label->show();
    item->setData(MyDelegate::kLabelRole, QVariant::fromValue(label));
    m_rows.emplace(info.userId, item);
}

void UserListWidget::setUserState(const std::string& userId, int state)
{
    if (QProfile* label = labelOf(userId))
        label->setPresenceState(state);
}

void UserListWidget::setUserImageUrl(const std::string& userId, const std::string& url)
{
    if (QProfile* label = labelOf(userId))
        label->setProfileImageUrl(QString::fromStdString(url));
}

void UserListWidget::removeAllUsers()
{
    for (auto& row : m_rows) {
        delete row.second->data(MyDelegate::kLabelRole).value<QProfile*>();
        removeItemWidget(row.second);
        delete row.second;
    }
    m_rows.clear();
}
