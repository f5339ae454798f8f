#include "qgamelistcombo.h"

#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/messengercontext.h"
#include "messenger/core/qrestmgr.h"

#include "platform/os/jsontext.h"
#include "webapilibs/common/librarysettings.h"

#include <QDebug>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>

namespace {

const char kPath[] = "/game/purchasedgames";

std::string accessToken()
{
    const HV::MessengerUI::HVMsgLibInterface* bridge = getMessengerContext()->bridge;
    const HV::Messenger::LoginInfo* login = bridge ? bridge->GetLoginInfo() : nullptr;
    return login ? login->accessToken : std::string();
}

} // namespace

QGameListCombo::QGameListCombo(QWidget* parent) : MyComboBox(parent) {}

QGameListCombo::~QGameListCombo() = default;

QString QGameListCombo::purchasedGamesUrl()
{
    return QString::fromStdString(webapi::LibrarySettings::address("messengerApi", "https://api.hvzu.net")) + kPath;
}

QString QGameListCombo::localIpv4Address()
{
    const QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
    for (const QHostAddress& address : addresses) {
        if (!address.isLoopback() && address.protocol() == QAbstractSocket::IPv4Protocol
            && address != QHostAddress(QHostAddress::LocalHost))
            return address.toString();
    }
    return {};
}

void QGameListCombo::requestPurchasedGames()
{
    const QString token = QString::fromStdString(accessToken());
    if (token.isEmpty())
        return;
    // Replacing the client abandons the request before it: its reply is never read.
    m_rest = std::make_unique<QRestMgr>();
    // The token travels in a header over TLS, never in the address where logs would keep it.
    m_rest->setRawHeader("Authorization", "Bearer " + token.toUtf8());
    m_rest->request(purchasedGamesUrl(), {{QStringLiteral("ip"), localIpv4Address()}}, QRestMgr::Form, true, -1,
                    true, this, SLOT(slot_receive_complete(QNetworkReply*)));
}

void QGameListCombo::slot_receive_complete(QNetworkReply* pReply)
{
    pReply->deleteLater();
    // A reply of a request that a newer one replaced is stale.
    if (!m_rest || !pReply->manager() || pReply->manager()->parent() != m_rest.get())
        return;
    const QByteArray body = pReply->readAll();
    fill(body);
    emit signal_receive_complete();
}

void QGameListCombo::fill(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = JsonText::read(body, &error);
    if (error.error != QJsonParseError::NoError)
        return;
    clear();
    const QJsonObject reply = document.object();
    if (!reply.contains(QStringLiteral("value")))
        return;
    if (reply.contains(QStringLiteral("message"))
        && reply.value(QStringLiteral("message")).toString().compare(QStringLiteral("OK"), Qt::CaseInsensitive) != 0)
        return;
    const QJsonArray games = reply.value(QStringLiteral("value")).toArray();
    for (const QJsonValue& value : games) {
        const QJsonObject game = value.toObject();
        const QString number = game.value(QStringLiteral("game_no")).toString();
        const QString name = game.value(QStringLiteral("game_name")).toString();
        if (number.isEmpty() || name.isEmpty())
            continue;
        addItem(QIcon(), name, QVariant(number));
        qWarning().noquote() << "purchased my game list....name : " + name + " game no : " + number;
    }
    if (!games.isEmpty())
        setCursor(Qt::PointingHandCursor);
}
