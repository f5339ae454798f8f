#pragma once

#include "messengerworld.h"

#include "messenger/widgets/commonmsgbox.h"

#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace quarn::test {

// Points this process's messenger clients at the world's server through the environment file.
inline void pointClientsAt(MessengerWorld& world)
{
    const QJsonObject fields{{"messengerHost", "127.0.0.1"}, {"messengerPort", int(world.port())}};
    const QString file = world.env().writeFile("env.json", QJsonDocument(QJsonObject{{"fields", fields}}).toJson());
    world.env().setEnv("HVZU_ENV_FILE", file.toLocal8Bit());
}

// The same, with the platform's web services (game friends, purchased games) on its TLS origin.
inline void pointClientsAndWebAt(MessengerWorld& world)
{
    const QString web = world.platform().httpsOrigin();
    const QJsonObject fields{{"messengerHost", "127.0.0.1"}, {"messengerPort", int(world.port())},
                             {"messengerWeb", web}, {"messengerApi", web}};
    const QString file = world.env().writeFile("env-web.json", QJsonDocument(QJsonObject{{"fields", fields}}).toJson());
    world.env().setEnv("HVZU_ENV_FILE", file.toLocal8Bit());
}

// Answers the next message box that opens (Ok or Cancel) as a member would; the boxes run
// modally, so the answer is given from the event loop they spin.
inline void answerNextMessageBox(bool ok)
{
    auto* poll = new QTimer();
    QObject::connect(poll, &QTimer::timeout, [poll, ok] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<CommonMsgBox*>(w);
            if (!box || !box->isVisible())
                continue;
            QPushButton* button = ok || !box->cancelButton() ? box->okButton() : box->cancelButton();
            poll->stop();
            poll->deleteLater();
            button->click();
            return;
        }
    });
    poll->start(20);
}

// Saves a picture of the widget into QUARN_WIDGET_SHOTS when a run asks for them.
inline void saveShot(QWidget& widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("QUARN_WIDGET_SHOTS");
    QApplication::processEvents();
    if (!folder.isEmpty())
        widget.grab().save(QDir(folder).filePath(name + ".png"));
}

} // namespace quarn::test
