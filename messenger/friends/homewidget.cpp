#include "homewidget.h"

#include "messenger/core/imediator.h"
#include "messenger/core/messengercontext.h"

namespace HV {
namespace MessengerUI {

HomeWidget::HomeWidget(QWidget* parent, HVMsgLibInterface* bridge) : QWidget(parent), m_bridge(bridge) {}

void HomeWidget::ShowLoading(bool show, int state)
{
    m_loadingShown = show;
    m_loadingState = state;
}

void HomeWidget::SetPanelFixed(bool fixed)
{
    if (IMediator* m = getMessengerContext()->mediator)
        m->setPanelFixed(fixed, false);
}

} // namespace MessengerUI
} // namespace HV
