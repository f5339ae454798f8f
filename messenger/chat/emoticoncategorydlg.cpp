#include "emoticoncategorydlg.h"

#include "emoticoncategory.h"
#include "emoticondlg.h"
#include "emoticonitem.h"
#include "emoticonmanager.h"

#include "messenger/widgets/css.h"
#include "messenger/widgets/imagebuttonnormal.h"
#include "messenger/widgets/qsliderviewer.h"

#include <QPainter>
#include <QPushButton>

namespace {

// A tab picture centred on a button-sized transparent picture (the button draws from its corner).
QPixmap tabPicture(const QString& name)
{
    const QPixmap picture(EmoticonItem::resourcePrefix() + name);
    QPixmap centred(EmoticonCategoryDlg::kButtonWidth, EmoticonCategoryDlg::kButtonHeight);
    centred.fill(Qt::transparent);
    if (picture.isNull())
        return centred;
    QPainter painter(&centred);
    painter.drawPixmap((centred.width() - picture.width()) / 2, (centred.height() - picture.height()) / 2, picture);
    return centred;
}

} // namespace

EmoticonCategoryDlg::EmoticonCategoryDlg(EmoticonDlg* owner)
    : QWidget(owner), m_owner(owner),
      m_viewer(new QSliderViewer(this, QStringLiteral("QWidget{ background-color: #FFFFFF; border: none; }")))
{
    loadNormal();
    m_viewer->show();
    applyArrowStyle();
}

EmoticonCategoryDlg::~EmoticonCategoryDlg() = default;

void EmoticonCategoryDlg::loadNormal()
{
    if (m_kind == EmoticonManager::Normal)
        return;
    m_viewer->clearItems();
    m_kind = EmoticonManager::Normal;
    fillButtons();
    m_owner->showCategory(m_kind, m_key);
}

void EmoticonCategoryDlg::fillButtons()
{
    const auto& categories = EmoticonManager::Instance()->categories(EmoticonManager::Normal);
    bool first = true;
    for (const auto& [key, category] : categories) {
        auto* button = new ImageButtonNormal(this, true);
        button->setFixedSize(kButtonWidth, kButtonHeight);
        button->setToolTip(category->title());
        button->setWhatsThis(category->title());
        button->setCursor(Qt::PointingHandCursor);
        button->setPixmap(tabPicture(first ? category->onImage() : category->offImage()));
        button->setHoverPixmap(tabPicture(category->onImage()));
        button->setStyleSheet(QStringLiteral("QPushButton{ border-right : 1px solid #E1E1E1;}"));
        if (first)
            m_current = button;
        first = false;
        connect(button, &QPushButton::clicked, this, &EmoticonCategoryDlg::onCategoryBtnClicked);
        m_buttons[button] = category.get();
        m_viewer->addButton(button);
    }
}

void EmoticonCategoryDlg::applyArrowStyle()
{
    using HV::MessengerUI::CSS;
    const auto arrow = [](const QString& way) {
        return CSS::make4StepImageStyle(QStringLiteral("btn_emoticon_%1_nor.png").arg(way),
                                        QStringLiteral("btn_emoticon_%1_disable.png").arg(way),
                                        QStringLiteral("btn_emoticon_%1_hover.png").arg(way),
                                        QStringLiteral("btn_emoticon_%1_nor.png").arg(way));
    };
    m_viewer->setArrowStyle(true, arrow(QStringLiteral("prev")), arrow(QStringLiteral("next")), QSize(38, 32));
}

void EmoticonCategoryDlg::onCategoryBtnClicked() { selectButton(qobject_cast<QWidget*>(sender())); }

void EmoticonCategoryDlg::selectButton(QWidget* button)
{
    const auto found = m_buttons.find(button);
    if (button == m_current || found == m_buttons.end())
        return;
    if (auto* previous = qobject_cast<ImageButtonNormal*>(m_current)) {
        previous->setPixmap(tabPicture(m_buttons[m_current]->offImage()));
        previous->setCursor(Qt::PointingHandCursor);
        previous->update();
    }
    if (auto* chosen = qobject_cast<ImageButtonNormal*>(button)) {
        chosen->setPixmap(tabPicture(found->second->onImage()));
        chosen->update();
    }
    m_current = button;
    if (found->second->title() == QLatin1String("object"))
        return;
    m_owner->showCategory(m_kind, found->second->key());
}

void EmoticonCategoryDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_viewer->setGeometry(rect());
}
