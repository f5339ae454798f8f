#pragma once

#include "platform/messengerlib/messengertypes.h"

#include <QWidget>

namespace HV {
namespace MessengerUI {

class FriendSearchTree;

// The result page the my-friends page lays over its list: the user's own confirmed friends
// whose nickname holds the search text, found locally in the friend map. Nothing is sent.
class FriendSearchWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FriendSearchWidget(QWidget* parent = nullptr);
    void search(const HV::Messenger::FriendMap* friends, const QString& query);
    int resultCount() const { return m_resultCount; }
    FriendSearchTree* resultTree() const { return m_resultTree; }

signals:
    void signal_hide();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTree();
    void drawNoResult(QPainter& painter);

    FriendSearchTree* m_resultTree;
    int m_resultCount = 0;
};

} // namespace MessengerUI
} // namespace HV
