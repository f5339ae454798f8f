#include "profilewidget.h"

#include "messenger/core/messengercontext.h"
#include "messenger/core/messengerhub.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/imagepaths.h"
#include "messenger/widgets/mycombobox.h"
#include "messenger/widgets/qprofile.h"

#include <QAbstractItemView>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>

namespace HV {
namespace MessengerUI {

namespace {

struct PresenceRow
{
    const char* text;
    const char* icon;
    int state;
};
constexpr PresenceRow kRows[] = {{QT_TRANSLATE_NOOP("HV::MessengerUI::ProfileWidget", "Online"), "ic_online.png", 0},
                                 {QT_TRANSLATE_NOOP("HV::MessengerUI::ProfileWidget", "Away"), "ic_offline.png", 2},
                                 {QT_TRANSLATE_NOOP("HV::MessengerUI::ProfileWidget", "Busy"), "ic_otherthing.png", 3},
                                 {QT_TRANSLATE_NOOP("HV::MessengerUI::ProfileWidget", "Playing"), "ic_online.png", 4},
                                 {QT_TRANSLATE_NOOP("HV::MessengerUI::ProfileWidget", "Offline"), "ic_off.png", 5}};
constexpr int kPlayingRow = 3;

QString pinStyle(bool fixed)
{
    const QString kind = fixed ? "btn_fixed_" : "btn_nonfixed_";
    return CSS::make4StepImageStyle(kind + "nor.png", kind + "nor.png", kind + "hover.png", kind + "press.png");
}

} // namespace

ProfileWidget::ProfileWidget(QWidget* parent)
    : QWidget(parent), m_picture(new QProfile(this)), m_box(new MyComboBox(this)), m_pin(new QPushButton(this))
{
    m_pin->setCheckable(true);
    m_pin->setStyleSheet(pinStyle(false));
    connect(m_pin, &QPushButton::toggled, this, &ProfileWidget::slot_ChangeSliderState);

    m_picture->setPixmap(QPixmap(getIconImagePath() + "thumbnail_default_50x50.png"));
    m_picture->setDefaultPixmap(QPixmap(getIconImagePath() + "ic_playgame_02.png"));
    m_picture->setCursor(Qt::PointingHandCursor);
    m_picture->setCacheOptions(false, true);
    connect(m_picture, &QProfile::signal_mouseReleaseEvent, this, &ProfileWidget::slot_ProfileClicked);

    styleBox(false);
    QFont font = m_box->font();
    font.setPixelSize(11);
    m_box->setFont(font);
    m_box->setView(new QListView(m_box));
    for (const PresenceRow& row : kRows)
        m_box->addItem(QIcon(getIconImagePath() + row.icon), tr(row.text));
    // "Playing" is set by the program only: its row cannot be picked.
    if (auto* items = qobject_cast<QStandardItemModel*>(m_box->model()))
        items->item(kPlayingRow)->setSizeHint(QSize(0, 0));
    m_box->setCurrentIndex(rowOfState(5));
    m_box->setCursor(Qt::PointingHandCursor);
    // Only a row the member picks goes to the server; what the server reports is only shown, so
    // a reconnect reporting "offline" never asks the server to make it so.
    connect(m_box, QOverload<int>::of(&QComboBox::activated), this, &ProfileWidget::slot_PresenceChanged);
    connect(m_box, &MyComboBox::signal_showPopup, this, &ProfileWidget::slot_ShowPopup);
    connect(m_box, &MyComboBox::signal_hidePopup, this, &ProfileWidget::slot_HidePopup);
    SetNickName(tr("No NickName"));
    fitBox();
}

int ProfileWidget::stateOfRow(int row)
{
    return row >= 0 && row < int(std::size(kRows)) ? kRows[row].state : 0;
}

int ProfileWidget::rowOfState(int state)
{
    for (int row = 0; row < int(std::size(kRows)); ++row)
        if (kRows[row].state == state)
            return row;
    return -1;
}

void ProfileWidget::SetNickName(const QString& nickname)
{
    m_nickName = nickname;
    update();
}

void ProfileWidget::SetUserId(const QString& id)
{
    m_userId = id;
    m_picture->setImageFromCache(id);
}

void ProfileWidget::SetProfileImageUrl(const QString& url) { m_picture->setProfileImageUrl(url); }

void ProfileWidget::SetPresence(int state)
{
    m_picture->setPresenceState(state);
    const int row = rowOfState(state);
    if (row >= 0) {
        const QSignalBlocker quiet(m_box);
        m_box->setCurrentIndex(row);
    }
    fitBox();
    update();
}

void ProfileWidget::SavePresence() { m_savedPresence = m_picture->presenceState(); }

int ProfileWidget::RestorePresence()
{
    SetPresence(m_savedPresence);
    emit signal_PresenceChanged(m_savedPresence);
    return m_savedPresence;
}
void ProfileWidget::SetPresenceEnabled(bool enabled) { m_box->setEnabled(enabled); }
QString ProfileWidget::presenceText() const { return m_box->currentText(); }
int ProfileWidget::presenceState() const { return m_picture->presenceState(); }

void ProfileWidget::slot_PresenceChanged(int index)
{
    const int state = stateOfRow(index);
    if (state == 5)
        m_picture->setPresenceState(5);  // going offline shows at once
    fitBox();
    emit signal_PresenceChanged(state);
}

void ProfileWidget::styleBox(bool open)
{
    const QString b = getBtnImagePath();
    // The list opens under the box, not moved so that the current row sits under the pointer:
    // the same click must pick the same row whatever the current one is.
    const QString style = CSS::Instance()->getComboBoxStyle("profile_presence") + " QComboBox { combobox-popup: 0; }";
    if (open)
        m_box->setStyleSheet(style.arg(b + "ic_myprofile_fold_focus.png", b + "ic_myprofile_fold_focus.png",
                                       b + "ic_myprofile_fold_focus.png", "#CFD0D1"));
    else
        m_box->setStyleSheet(style.arg(b + "ic_myprofile_fold_nor.png", b + "ic_myprofile_fold_hover.png",
                                       b + "ic_myprofile_fold_focus.png", "#84858A"));
}

void ProfileWidget::slot_ShowPopup()
{
    styleBox(true);
    // The box is as wide as the current row; its list as wide as the widest one ("Busy" is long
    // in Korean), or a row reads cut. Measured as it opens, in the list's own style.
    QAbstractItemView* list = m_box->view();
    list->ensurePolished();
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth());
    emit signal_ShowPopup();
}

void ProfileWidget::slot_HidePopup()
{
    styleBox(false);
    emit signal_HidePopup();
}

void ProfileWidget::slot_ProfileClicked() { emit signal_MouseReleaseEvent(); }

void ProfileWidget::slot_ChangeSliderState(bool fix)
{
    if (MessengerHub* mediator = getMessengerContext()->mediator)
        mediator->setPanelFixed(fix, true);
    m_pin->setStyleSheet(pinStyle(fix));
}

void ProfileWidget::fitBox()
{
    // The item's icon stands before the text in our box, so its width counts too.
    m_box->setFixedWidth(m_box->fontMetrics().boundingRect(m_box->currentText()).width() + m_box->iconSize().width() + 10 +
                         26);
}

void ProfileWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor("#282C37"));
    if (!m_nickName.isEmpty()) {
        QFont font = painter.font();
        font.setPixelSize(15);
        font.setWeight(75);
        painter.setFont(font);
        painter.setPen(QColor("#DDDDDD"));
        // Drawn as plain text: a nickname is never markup.
        // Drawn on one line in the whole room it was elided for: a box measured around the ink
        // alone is narrower than the letters' advance and cut the last one off.
        const int room = width() - 94;
        const QString text = painter.fontMetrics().elidedText(m_nickName, Qt::ElideRight, room);
        painter.drawText(QRect(74, 27, room, painter.fontMetrics().height()), Qt::AlignLeft | Qt::TextSingleLine, text);
    }
    QWidget::paintEvent(event);
}

void ProfileWidget::resizeEvent(QResizeEvent* event)
{
    m_picture->setGeometry(20, 22, 42, 42);
    m_box->move(74, 45);
    m_pin->setGeometry(211, 7, 21, 20);
    QWidget::resizeEvent(event);
}

} // namespace MessengerUI
} // namespace HV
