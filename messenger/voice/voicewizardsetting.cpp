#include "voicewizardsetting.h"
#include "voicedialogkit.h"
#include "voicewizardmic.h"
#include "voicewizardspeaker.h"

#include "messenger/core/qlocalconfig.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/windowplacement.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>

using HV::MessengerUI::CSS;
using namespace VoiceDialogKit;

namespace {

constexpr int kTabTop = 50;
constexpr int kPageTop = 92;

} // namespace

VoiceWizardSetting::VoiceWizardSetting(QWidget* parent, VoiceClient* client)
    : ShadowWidget(1, parent, kShadow, kShadow, kShadow, kShadow, 14, QColor(0, 0, 0, 160), 0)
    , m_client(client)
{
    if (parent)
        applyStaysOnTopHint(parent, this);
    resize(422, 582);
    setMoveRect(QRect(0, 0, 409, 38));
    setFont(messengerFont());
    m_close = makeCloseButton(this);
    connect(m_close, &QPushButton::clicked, this, &VoiceWizardSetting::slot_BtnExit_Clicked);
    m_exit = new QPushButton(tr("AUDIO WIZARD EXIT"), this);
    m_exit->setStyleSheet(CSS::Instance()->getPushButtonStyle("common_ok"));
    m_exit->setCursor(Qt::PointingHandCursor);
    m_exit->setFixedSize(m_exit->fontMetrics().horizontalAdvance(m_exit->text()) + 56, 32);
    connect(m_exit, &QPushButton::clicked, this, &VoiceWizardSetting::slot_BtnClose_Clicked);

    m_pages = new QStackedWidget(this);
    m_pages->setStyleSheet(QStringLiteral("border:none;"));
    m_speaker = new VoiceWizardSpeaker(this, m_pages, client);
    m_mic = new VoiceWizardMic(this, m_pages, client);
    applyStaysOnTopHint(this, m_mic);
    m_pages->addWidget(m_speaker);
    m_pages->addWidget(m_mic);

    m_tabs = new QButtonGroup(this);
    m_tabs->setExclusive(true);
    const QString names[] = {tr("SPEAKER"), tr("MICROPHONE")};
    for (int id = 0; id < 2; ++id) {
        auto* tab = new QPushButton(names[id], this);
        tab->setCheckable(true);
        tab->setFlat(true);
        tab->setStyleSheet(CSS::Instance()->getPushButtonStyle("audio_setting_tab"));
        tab->setCursor(Qt::PointingHandCursor);
        m_tabs->addButton(tab, id);
    }
    connect(m_tabs, &QButtonGroup::idPressed, m_pages, &QStackedWidget::setCurrentIndex);
    m_tabs->button(0)->setChecked(true);
    m_pages->setCurrentIndex(0);
    resizeContent(contentsRect());
}

void VoiceWizardSetting::resizeContent(const QRect&)
{
    if (!m_tabs)
        return;
    const int inner = width() - 2 * kShadow;
    m_close->move(width() - kShadow - 12 - m_close->width(), kShadow + 8);
    for (int id = 0; id < 2; ++id)
        m_tabs->button(id)->setGeometry(kShadow + id * inner / 2, kShadow + kTabTop, inner / 2, 34);
    m_pages->setGeometry(kShadow + 1, kShadow + kPageTop, inner - 2, height() - 2 * kShadow - kPageTop - 96);
    m_exit->move((width() - m_exit->width()) / 2, height() - kShadow - 56);
}

void VoiceWizardSetting::paintContent(QPainter* painter, const QRect& r)
{
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(font());
    paintTitle(painter, r, tr("AUDIO SETTINGS"), 38);
    painter->setPen(QColor(0xE1, 0xE1, 0xE1));
    painter->drawLine(r.width() / 2, kTabTop + 8, r.width() / 2, kTabTop + 26);
    painter->drawLine(1, kTabTop + 34, r.width() - 2, kTabTop + 34);
}

// The devices and volumes chosen on the pages; push-to-talk stays as stored.
void VoiceWizardSetting::save()
{
    VoiceConfigInfo voice;
    QLocalConfig::Instance()->getVoiceConfig(voice);
    voice.firstConfig = false;
    // A page without a device shows "No Device", which is no device name to keep.
    if (m_mic->hasDevice())
        voice.inputDevice = m_mic->deviceBox()->currentText();
    if (m_speaker->hasDevice())
        voice.outputDevice = m_speaker->deviceBox()->currentText();
    voice.inputVolume = m_mic->volumeSlider()->value();
    voice.outputVolume = m_speaker->waveSlider()->value();
    QLocalConfig::Instance()->setVoiceConfig(voice, true);
}

void VoiceWizardSetting::slot_BtnClose_Clicked()
{
    save();
    done(1);
}

void VoiceWizardSetting::slot_VoiceChatWizardCompleteClickYes()
{
    done(1);
}

void VoiceWizardSetting::slot_BtnExit_Clicked()
{
    done(0);
}
