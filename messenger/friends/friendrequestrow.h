#pragma once

#include "messenger/widgets/friendtreechild.h"

#include <string>

class FriendTree;

class QLabel;
class QResizePushButton;

namespace HV {
namespace MessengerUI {

// A one-line row of a member who is not a friend yet, with an "ADD" button at its right end;
// once a request is out the button gives way to "REQUEST".
class FriendRequestRow : public FriendTreeChild
{
    Q_OBJECT

public:
    explicit FriendRequestRow(QWidget* parent = nullptr);
    void setRequestButtonVisible(bool visible);
    bool isRequestButtonVisible() const;
    QResizePushButton* requestButton() const { return m_request; }
    // Every request row of the member in the tree.
    static void setRequestButtonsVisible(const FriendTree& tree, const std::string& id, bool visible);

public slots:
    // Asks, then sends the request with the own nickname as greeting.
    virtual void onRequestClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    virtual void drawNickname(QPainter& painter);
    int requestAreaWidth() const { return m_requestArea; }

private:
    QResizePushButton* m_request;
    QLabel* m_requestLabel;
    int m_requestArea = 0;
    bool m_requestHidden = false;
};

} // namespace MessengerUI
} // namespace HV
