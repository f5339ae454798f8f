#pragma once

#include <QObject>
#include <QString>

#include <functional>

// The receiver of one asynchronous answer of QRestMgr, handing it to a function. It goes
// away once it has delivered, and with its parent before that, which then gets nothing.
class ReplyCallback : public QObject
{
    Q_OBJECT
public:
    ReplyCallback(QObject* parent, std::function<void(const QString&)> done);

    // The member name QRestMgr::httpRequestAsync is given.
    static constexpr const char* kMember = "onReply";

public slots:
    void onReply(const QString& reply);

private:
    std::function<void(const QString&)> m_done;
};
