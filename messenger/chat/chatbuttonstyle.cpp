#include "chatbuttonstyle.h"

#include "messenger/widgets/css.h"

QString chatFourStepStyle(const QString& base)
{
    return HV::MessengerUI::CSS::make4StepImageStyle(base + "_nor.png", base + "_nor.png", base + "_hover.png",
                                                      base + "_press.png");
}
