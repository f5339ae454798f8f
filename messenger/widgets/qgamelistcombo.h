#pragma once

#include "mycombobox.h"

#include <memory>

class QNetworkReply;
class QRestMgr;

// A combo box of the games the signed-in member has bought, fetched from the platform's web
// API: each entry shows a game's name and carries its number as item data.
class QGameListCombo : public MyComboBox
{
    Q_OBJECT

public:
    explicit QGameListCombo(QWidget* parent = nullptr);
    ~QGameListCombo() override;

    void requestPurchasedGames();
    bool isFetching() const { return bool(m_rest); }

    static QString purchasedGamesUrl();
    // The machine's first IPv4 address that is not a loopback one, or an empty text.
    static QString localIpv4Address();

signals:
    void signal_receive_complete();

public slots:
    void slot_receive_complete(QNetworkReply* pReply);

private:
    void fill(const QByteArray& body);

    std::unique_ptr<QRestMgr> m_rest;
};
