#include "voicedialogkit.h"
#include "voiceclient.h"

#include "messenger/core/messengercontext.h"
#include "messenger/widgets/commonmsgbox.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/imagepaths.h"

#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>

namespace VoiceDialogKit {

QFont messengerFont()
{
    if (QWidget* home = messengerHomeWindow())
        return home->font();
    return QApplication::font();
}

QPushButton* makeCloseButton(QWidget* dialog)
{
    auto* button = new QPushButton(dialog);
    button->setStyleSheet(HV::MessengerUI::CSS::closeButtonStyle());
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(23, 22);
    return button;
}

void paintTitle(QPainter* painter, const QRect& content, const QString& title, int separatorY)
{
    QFont font = painter->font();
    font.setPixelSize(14);
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(QColor(0x33, 0x33, 0x33));
    painter->drawText(QRect(20, 0, content.width() - 60, separatorY), Qt::AlignVCenter | Qt::AlignLeft, title);
    painter->setPen(QColor(0xE1, 0xE1, 0xE1));
    painter->drawLine(1, separatorY, content.width() - 2, separatorY);
}

void paintHead(QPainter* painter, int x, int y, const QString& text)
{
    const QPixmap bullet(getIconImagePath() + QStringLiteral("blit_dot.png"));
    if (!bullet.isNull())
        painter->drawPixmap(x, y + 6, bullet);
    else
        painter->fillRect(QRect(x, y + 7, 3, 3), QColor(0xF0, 0x56, 0x2D));
    QFont font = painter->font();
    font.setPixelSize(12);
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(QColor(0x33, 0x33, 0x33));
    painter->drawText(QRect(x + 9, y, 380, 18), Qt::AlignVCenter | Qt::AlignLeft, text);
}

void paintNote(QPainter* painter, const QRect& box, const QString& text, const QColor& colour)
{
    QFont font = painter->font();
    font.setPixelSize(12);
    font.setBold(false);
    painter->setFont(font);
    painter->setPen(colour);
    painter->drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
}

bool fillDevices(QComboBox* box, const HV::Voice::DeviceList& names, const QString& wanted)
{
    box->clear();
    const int count = names.GetCount();
    if (count <= 0) {
        box->addItem(QCoreApplication::translate("VoiceSetting", "No Device"));
        return false;
    }
    int selected = 0;
    for (int i = 0; i < count; ++i) {
        const QString name = QString::fromStdWString(names.GetName(i));
        box->addItem(name);
        if (!wanted.isEmpty() && name == wanted && selected == 0)
            selected = i;
    }
    box->setCurrentIndex(selected);
    return true;
}

QSlider* makeSlider(QWidget* parent, int max, const char* style)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(0, max);
    slider->setFixedSize(200, 15);
    slider->setStyleSheet(HV::MessengerUI::CSS::Instance()->getSliderStyle(style));
    return slider;
}

void styleDeviceBox(QComboBox* box)
{
    box->setStyleSheet(HV::MessengerUI::CSS::Instance()->getComboBoxStyle("audio_input"));
}

QPushButton* makeChangeButton(QWidget* parent, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setStyleSheet(HV::MessengerUI::CSS::Instance()->getPushButtonStyle("transparent_fontColor").arg("#274C98"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(button->fontMetrics().horizontalAdvance(text) + 20, 28);
    return button;
}

void paintChecklist(QPainter* painter, const QRect& frame, const QString& head, const QStringList& lines)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QColor(0xE1, 0xE1, 0xE1));
    painter->setBrush(QColor(0xF8, 0xF9, 0xFB));
    painter->drawRoundedRect(frame, 4, 4);
    painter->setBrush(Qt::NoBrush);
    QFont font = painter->font();
    font.setPixelSize(12);
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(QColor(0x33, 0x33, 0x33));
    painter->drawText(frame.adjusted(12, 10, -12, 0), Qt::AlignLeft | Qt::AlignTop, head);
    int y = frame.top() + 32;
    font.setBold(false);
    painter->setFont(font);
    for (const QString& line : lines) {
        const QRect box(frame.left() + 12, y, frame.width() - 24, 200);
        const QRect used = painter->fontMetrics().boundingRect(box, Qt::TextWordWrap, "- " + line);
        paintNote(painter, box, "- " + line, QColor(0x66, 0x66, 0x66));
        y += used.height() + 4;
    }
}

bool changeDevice(QWidget* owner, const std::wstring& chosen, const std::wstring& current,
                  const std::function<int(const std::wstring&)>& change, const char* failureLog)
{
    if (chosen == current)
        return false;
    if (CommonMsgBox::showMsgBox(owner, QCoreApplication::translate("VoiceSetting", "Would you like to change device?"),
                                 CommonMsgBox::OkCancel, QString()) != 1)
        return false;
    const int result = change(chosen);
    if (result != 0) {
        qCritical() << failureLog << result;
        return false;
    }
    return true;
}

std::wstring currentInput(const VoiceClient* client)
{
    return client ? client->lib().GetCurrentInputDevice() : std::wstring();
}

std::wstring currentOutput(const VoiceClient* client)
{
    return client ? client->lib().GetCurrentOutputDevice() : std::wstring();
}

} // namespace VoiceDialogKit
