#include "fontconfigwarmup.h"

#include "warmuppriority.h"

#include <fontconfig/fontconfig.h>

FontConfigWarmUp::FontConfigWarmUp()
    : m_thread([] {
        lowerWarmUpPriority();
        FcInit();
    })
{
}

FontConfigWarmUp::~FontConfigWarmUp()
{
    m_thread.join();
}
