#include "voicewizard.h"
#include "voicedialogkit.h"

#include "messenger/widgets/css.h"

#include <QPainter>
#include <QPushButton>

using HV::MessengerUI::CSS;
using namespace VoiceDialogKit;

VoiceWizard::VoiceWizard(QWidget* parent)
    : ShadowWidget(1, parent, kShadow, kShadow, kShadow, kShadow, 14, QColor(0, 0, 0, 160), 0)
{
    resize(422, 327);
    setMoveRect(QRect(0, 0, 409, 37));
    setFont(messengerFont());
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(m_ok->text());
    m_ok->setStyleSheet(CSS::Instance()->getPushButtonStyle("common_ok"));
    m_cancel = new QPushButton(tr("CANCEL"), this);
    m_cancel->setObjectName(m_cancel->text());
    m_cancel->setStyleSheet(CSS::Instance()->getPushButtonStyle("common_cancel"));
    for (QPushButton* button : {m_ok, m_cancel}) {
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setFixedSize(qMax(80, button->fontMetrics().horizontalAdvance(button->text()) + 36), 32);
        connect(button, &QPushButton::clicked, this, &VoiceWizard::slot_close);
    }
    m_close = makeCloseButton(this);
    connect(m_close, &QPushButton::clicked, this, &VoiceWizard::slot_close);
    resizeContent(contentsRect());
}

void VoiceWizard::resizeContent(const QRect&)
{
    if (!m_ok)
        return;
    m_close->move(width() - kShadow - 12 - m_close->width(), kShadow + 8);
    const int y = height() - kShadow - 26 - m_ok->height();
    m_ok->move(width() / 2 - 4 - m_ok->width(), y);
    m_cancel->move(width() / 2 + 4, y);
}

void VoiceWizard::paintContent(QPainter* painter, const QRect& r)
{
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(font());
    paintTitle(painter, r, tr("START AUDIO WIZARD"), 38);
    paintNote(painter, QRect(20, 56, r.width() - 40, 40),
              tr("Using the Audio Wizard please make sure it works properly with speakers and a microphone."),
              QColor(0x99, 0x99, 0x99));
    paintHead(painter, 20, 112, tr("Audio Wizard before the start checklist."));
    const QColor grey(0x66, 0x66, 0x66);
    paintNote(painter, QRect(29, 140, r.width() - 50, 36),
              tr("1. Please close all audio programs( music, videos, recordings)."), grey);
    paintNote(painter, QRect(29, 180, r.width() - 50, 36),
              tr("2. Microphone, please make sure tha your speakers are properly connected to the PC chassis."), grey);
}

void VoiceWizard::done(int)
{
    slot_close();
}

void VoiceWizard::slot_close()
{
    const auto* button = qobject_cast<QPushButton*>(sender());
    ShadowWidget::done(button && button->objectName() == tr("OK") ? 1 : 0);
}
