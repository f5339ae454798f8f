#include "unavailablevoice.h"

void UnavailableVoice::SetDeviceInfo(const HV::Voice::DeviceInitInfo& info)
{
    // No device is open, so none is current.
    m_devices = info;
    m_devices.inputDeviceName.clear();
    m_devices.outputDeviceName.clear();
}
