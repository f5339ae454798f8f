#include "emoticonlistdlg.h"

#include "emoticoncategory.h"
#include "emoticondlg.h"
#include "emoticonitem.h"
#include "emoticonmanager.h"

#include "messenger/widgets/imagebuttonnormal.h"

EmoticonListDlg::EmoticonListDlg(QWidget* parent, EmoticonDlg* owner) : QWidget(parent), m_owner(owner) {}

EmoticonListDlg::~EmoticonListDlg() = default;

QWidget* EmoticonListDlg::buttonAt(int index) const
{
    return index >= 0 && index < int(m_order.size()) ? m_order[size_t(index)] : nullptr;
}

void EmoticonListDlg::showGroup(int kind, const QString& key)
{
    for (QWidget* button : m_order) {
        button->close();
        delete button;
    }
    m_order.clear();
    m_buttons.clear();

    const auto& categories = EmoticonManager::Instance()->categories(EmoticonManager::Kind(kind));
    const auto category = categories.find(key);
    if (category == categories.end())
        return;
    const auto& groups = category->second->groups();
    const auto group = groups.find(QStringLiteral("FileInfo"));
    if (group == groups.end())
        return;

    int x = kLeft;
    int y = kTop;
    int count = 0;
    for (const EmoticonItem& item : group->second->items) {
        auto* button = new ImageButtonNormal(this, false);
        button->setGeometry(x, y, kButton, kButton);
        button->setToolTip(item.triggerText());
        button->setPixmap(QPixmap(item.thumbnailResourcePath()));
        button->setStyleSheet(QStringLiteral("QPushButton{border:0px;} QPushButton:hover{ border : 1px solid #BBBBBB;}"));
        button->setCursor(Qt::PointingHandCursor);
        button->show();
        m_buttons[button] = &item;
        m_order.push_back(button);
        connect(button, &QPushButton::clicked, this, &EmoticonListDlg::onEmoticonBtnClicked);
        x += kColumnStep;
        if (++count % kColumns == 0) {
            y += kRowStep;
            x = kLeft;
        }
    }
    resize(width(), count % kColumns == 0 ? y : y + kRowStep);
}

void EmoticonListDlg::onEmoticonBtnClicked()
{
    const auto found = m_buttons.find(qobject_cast<QWidget*>(sender()));
    if (found != m_buttons.end())
        m_owner->pickEmoticon(found->second);
}
