#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>

namespace HV::Voice {
class DeviceList;
}

class QComboBox;
class QPainter;
class QPushButton;
class QSlider;
class QWidget;
class VoiceClient;

// What the voice settings dialog and the audio wizard share: their font, their close button,
// their painted titles, heads and notes, and the device lists they fill.
namespace VoiceDialogKit {

constexpr int kShadow = 6;

QFont messengerFont();
QPushButton* makeCloseButton(QWidget* dialog);
void paintTitle(QPainter* painter, const QRect& content, const QString& title, int separatorY);
// A section head with its bullet, at the top-left point given.
void paintHead(QPainter* painter, int x, int y, const QString& text);
void paintNote(QPainter* painter, const QRect& box, const QString& text, const QColor& colour);
// Fills the box with the names; selects the one equal to wanted, else the first. Without names
// the box holds "No Device" and false is answered.
bool fillDevices(QComboBox* box, const HV::Voice::DeviceList& names, const QString& wanted);
// A horizontal volume slider 0..max, 200 x 15, in the style named.
QSlider* makeSlider(QWidget* parent, int max, const char* style);
// A device box 220 x 30 and its "change" link.
void styleDeviceBox(QComboBox* box);
QPushButton* makeChangeButton(QWidget* parent, const QString& text);
// A rounded frame with a bold head and one line per note.
void paintChecklist(QPainter* painter, const QRect& frame, const QString& head, const QStringList& lines);
// Switches the running library to the chosen device after the member agreed: nothing when it is
// the current one or the member declines; a refusal is logged under failureLog. True when the
// library switched.
bool changeDevice(QWidget* owner, const std::wstring& chosen, const std::wstring& current,
                  const std::function<int(const std::wstring&)>& change, const char* failureLog);
// The voice library's current device names, empty without a client.
std::wstring currentInput(const VoiceClient* client);
std::wstring currentOutput(const VoiceClient* client);

} // namespace VoiceDialogKit
