#include "css.h"

#include "imagepaths.h"

#include "messenger/core/messengerconstants.h"
#include "messenger/core/pakreader.h"
#include "platform/os/jsontext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace HV {
namespace MessengerUI {

const std::array<CSS::ClassKey, CSS::ClassCount>& CSS::classKeys()
{
    static const std::array<ClassKey, ClassCount> keys = {{
        {0, "general"}, {1, "qpushbutton"}, {2, "qliswidget"}, {3, "qcheckbox"}, {4, "qcombobox"}, {5, "qmenu"},
        {6, "qlabel"}, {7, "qlineedit"}, {8, "qscrollarea"}, {9, "qscrollbar"}, {10, "qtreewidget"},
        {11, "qwidget"}, {12, "qslider"}, {13, "qsplitter"}, {14, "qtextedit"}, {15, "qprogressbar"},
    }};
    return keys;
}

CSS::CSS() { loadFromPack(); }

void CSS::loadFromPack()
{
    PakReader* pack = PakReader::Instance();
    if (pack->isLoaded())
        load(pack->readFile(kStyleSheetFile));
}

void CSS::load(const QByteArray& document)
{
    m_styles.clear();
    QJsonParseError error;
    const QJsonDocument parsed = JsonText::read(document, &error);
    if (error.error != QJsonParseError::NoError)
        return;
    const QJsonObject top = parsed.object();
    if (!top.contains(QStringLiteral("css")))
        return;
    const QJsonObject css = top.value(QStringLiteral("css")).toObject();
    for (const ClassKey& entry : classKeys()) {
        const QString key = QString::fromStdString(entry.key);
        if (!css.contains(key))
            continue;
        std::map<std::string, std::string> properties;
        for (const QJsonValue& element : css.value(key).toArray()) {
            const QJsonObject property = element.toObject();
            if (property.isEmpty())
                continue;
            // emplace keeps the first value of a repeated name.
            properties.emplace(property.value(QStringLiteral("name")).toString().toStdString(),
                               property.value(QStringLiteral("value")).toString().toStdString());
        }
        m_styles.emplace(entry.key, std::move(properties));
    }
}

QString CSS::getStyle(int classIndex, const std::string& name) const
{
    if (classIndex < 0 || classIndex >= ClassCount)
        return {};
    const auto found = m_styles.find(classKeys()[size_t(classIndex)].key);
    if (found == m_styles.end())
        return {};
    const auto value = found->second.find(name);
    return value == found->second.end() ? QString() : QString::fromStdString(value->second);
}

QString CSS::make4StepImageStyle(const QString& a, const QString& b, const QString& c, const QString& d)
{
    const QString folder = getBtnImagePath();
    return Instance()->getPushButtonStyle("4step_image").arg(folder + a, folder + b, folder + c, folder + d);
}

QString CSS::closeButtonStyle()
{
    const QString folder = getBtnImagePath();
    return QStringLiteral("QPushButton { border: none; background: transparent; image: url(%1btn_popup_close_nor.png); } "
                          "QPushButton:hover { image: url(%1btn_popup_close_hover.png); } "
                          "QPushButton:pressed { image: url(%1btn_popup_close_press.png); }")
        .arg(folder);
}

} // namespace MessengerUI
} // namespace HV
