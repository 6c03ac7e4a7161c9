/*
 * Reports the device's address to HUDTextureOpacity when the device is destroyed.
 */
#include "hudlib/IHUDTextureDevice.h"

#include "hudlib/HUDTextureOpacity.h"

IHUDTextureDevice::~IHUDTextureDevice() {
    HUDTextureOpacity::DeviceGone(this);
}
