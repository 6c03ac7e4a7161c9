// Pictures of the verification dialogs: fetched bytes made into textures.
#pragma once

#include <string>

#include "hudlib/IHUDTextureDevice.h"

// A texture of the image bytes; 0 when there are none or the engine cannot read them.
HUDTexture MakeCaptchaTexture(const std::string& bytes);
