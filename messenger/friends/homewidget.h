#pragma once

#include <QWidget>

namespace HV {
namespace MessengerUI {

class IMediator;
class HVMsgLibInterface;

// Base of the messenger's home panel in its two forms.
class HomeWidget : public QWidget
{
    Q_OBJECT

public:
    HomeWidget(QWidget* parent, HVMsgLibInterface* bridge);

    // The loading overlay: 0 "Trying to online", 1 "Maintenance in Progress.", 2 "loading.".
    virtual void ShowLoading(bool show, int state);
    void SetPanelFixed(bool fixed);

    bool isLoadingShown() const { return m_loadingShown; }
    int loadingState() const { return m_loadingState; }

    IMediator* mediator = nullptr;

protected:
    HVMsgLibInterface* bridge() const { return m_bridge; }

private:
    HVMsgLibInterface* m_bridge;
    bool m_loadingShown = false;
    int m_loadingState = 0;
};

} // namespace MessengerUI
} // namespace HV
