#include "friendtreechild.h"

#include "friendtreeheader.h"
#include "imagepaths.h"
#include "qprofile.h"

#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QTreeWidget>

bool isCtrlPressed() { return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier); }

FriendTreeChild::FriendTreeChild(QWidget* parent) : FriendTreeWidget(parent, Row)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_MouseTracking);
    // Repainted as the pointer enters and leaves, so the hover fill follows it.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::ClickFocus);
    setAcceptDrops(true);
    m_profile = new QProfile(this);
    m_profile->setPresenceDotVisible(true);
    m_profile->setPixmap(QPixmap(getIconImagePath() + QStringLiteral("thumbnail_default_50x50.png")));
    m_profile->setPlayingPixmap(QPixmap(getIconImagePath() + QStringLiteral("ic_playgame_03.png")));
    m_profile->setPresenceState(m_state);
    m_profile->hide();
}

void FriendTreeChild::setInfo(const QString& userId, const QString& nickname, bool placeholder, bool presenceDot,
                              const QString& text, bool useCache, bool saveToDisk)
{
    m_userId = userId;
    m_nickname = nickname;
    m_placeholder = placeholder;
    m_profile->setVisible(!placeholder);
    m_profile->setPresenceDotVisible(presenceDot);
    m_profile->setImageFromCache(userId);
    m_profile->setCacheOptions(useCache, saveToDisk);
    m_text = text;
    update();
}

void FriendTreeChild::updateInfo(const QString& nickname, const QString& subText, const QString& text,
                                 const QString& imageUrl, const int& state)
{
    m_nickname = nickname;
    if (!imageUrl.isEmpty()) {
        m_profile->setProfileImageUrl(imageUrl);
        m_imageUrl = imageUrl;
    }
    m_profile->setPresenceState(state);
    m_state = state;
    m_subText = subText;
    m_text = text;
    update();
}

void FriendTreeChild::setNickname(const QString& nickname)
{
    m_nickname = nickname;
    update();
}

void FriendTreeChild::setSubText(const QString& subText)
{
    m_subText = subText;
    update();
}

void FriendTreeChild::setProfileImageUrl(const QString& url)
{
    if (!url.isEmpty())
        m_profile->setProfileImageUrl(url);
}

void FriendTreeChild::setRoundProfile(bool round) { m_profile->setRound(round); }

void FriendTreeChild::setSelected(bool selected)
{
    if (m_item && m_item->treeWidget())
        m_item->setSelected(selected);
    update();
}

bool FriendTreeChild::isItemSelected() const { return m_item && m_item->treeWidget() && m_item->isSelected(); }

void FriendTreeChild::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    QFont font = painter.font();
    if (m_placeholder) {
        font.setPixelSize(12);
        painter.setFont(font);
        painter.setPen(QColor(QStringLiteral("#999999")));
        const QRect area = rect().adjusted(20, 0, -20, 0);
        const QRect measured = painter.fontMetrics().boundingRect(area, Qt::TextWrapAnywhere, m_nickname);
        painter.drawText(QRect(20, height() / 2 - measured.height() / 2, measured.width(), measured.height()),
                         Qt::TextWrapAnywhere, m_nickname);
    } else {
        if (underMouse() && !isItemSelected())
            painter.fillRect(rect(), QColor(QStringLiteral("#DEE6EF")));
        if (isItemSelected())
            painter.fillRect(rect(), QColor(QStringLiteral("#C9D7E7")));
        font.setPixelSize(13);
        painter.setFont(font);
        painter.setPen(QColor(QStringLiteral("#444444")));
        const QString elided =
            painter.fontMetrics().elidedText(m_nickname, Qt::ElideRight, width() - kRightReserve - kTextX - 10);
        const QRect measured = painter.fontMetrics().boundingRect(rect(), Qt::TextSingleLine, elided);
        const int y = m_singleLine ? height() / 2 - measured.height() / 2 : 10;
        // Plain text: a nickname is the member's own input and is never read as markup.
        painter.drawText(QRect(kTextX, y, measured.width(), measured.height()), Qt::TextSingleLine, elided);
        if (!m_singleLine && m_state == 5 && !m_subText.isEmpty()) {
            font.setPixelSize(11);
            painter.setFont(font);
            painter.setPen(QColor(QStringLiteral("#999999")));
            const QRect sub = painter.fontMetrics().boundingRect(rect(), Qt::TextSingleLine, m_subText);
            painter.drawText(QRect(kTextX, 28, sub.width(), sub.height()), Qt::TextSingleLine, m_subText);
        }
    }
    painter.end();
    QWidget::paintEvent(event);
}

void FriendTreeChild::resizeEvent(QResizeEvent* event)
{
    m_profile->setGeometry(kPictureX, height() / 2 - kPictureSize / 2, kPictureSize, kPictureSize);
    QWidget::resizeEvent(event);
}

void FriendTreeChild::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_item && m_item->treeWidget())
        m_item->setSelected(true);
    QWidget::mousePressEvent(event);
}

bool FriendTreeChild::acceptFriendDrag(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(QLatin1String(kFriendDragFormat))) {
        event->ignore();
        return false;
    }
    if (event->source() == this) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->acceptProposedAction();
    }
    return true;
}

void FriendTreeChild::dragEnterEvent(QDragEnterEvent* event)
{
    acceptFriendDrag(event);
    QWidget::dragEnterEvent(event);
}

void FriendTreeChild::dragMoveEvent(QDragMoveEvent* event)
{
    acceptFriendDrag(event);
    QWidget::dragMoveEvent(event);
}

QString FriendTreeChild::categoryName() const
{
    if (!m_item || !m_item->parent() || !m_item->treeWidget())
        return {};
    const auto* header = qobject_cast<FriendTreeHeader*>(m_item->treeWidget()->itemWidget(m_item->parent(), 0));
    return header ? header->getCategoryName() : QString();
}

void FriendTreeChild::dropEvent(QDropEvent* event)
{
    if (!m_placeholder)
        acceptFriendDrag(event);
    emit signal_DropEvent(categoryName());
    QWidget::dropEvent(event);
}
