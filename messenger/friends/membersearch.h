#pragma once

#include "platform/messengerlib/messengertypes.h"

#include <QObject>
#include <QString>

#include <string>
#include <vector>

namespace HV {
namespace MessengerUI {

class HVMsgLibInterface;

// The member search behind the add-friend dialog's search page, without its widgets: pages of
// members whose nickname matches, less the user's own account and confirmed friends.
class MemberSearch : public QObject
{
    Q_OBJECT

public:
    struct Result
    {
        std::string id;
        QString nickName;  // plain text
        std::string profileImageUrl;
        bool requested = false;  // a request of ours waits for an answer
    };
    enum View { Hint = 0, More = 1, Results = 2, Nothing = 3 };

    MemberSearch(HVMsgLibInterface* bridge, QObject* parent = nullptr);

    // A new search: false for a text of one character or the text searched last.
    bool search(const QString& text);
    bool more();
    void reset();
    bool requestFriend(const std::string& id);
    // A request that failed for a full friend list may be sent again.
    void offerAgain(const std::string& id);
    const QString& lastSearch() const { return m_last; }

    const std::vector<Result>& results() const { return m_results; }
    View view() const { return m_view; }

signals:
    void changed();

private:
    void onResult(HV::Messenger::ErrorType error, const std::string& key, const HV::Messenger::SearchKeyTypes& type,
                  const std::string& page, std::list<HV::Messenger::SearchInfoResult>& found);
    void ask();

    HVMsgLibInterface* m_bridge;
    QString m_last;
    int m_nextPage = 1;  // the server counts pages from 1
    std::vector<Result> m_results;
    View m_view = Hint;
};

} // namespace MessengerUI
} // namespace HV
