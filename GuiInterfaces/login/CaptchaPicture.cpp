/*
 * Makes an engine texture from fetched image bytes; empty input, a missing texture interface and a
 * failed creation all give 0.
 */
#include "GuiInterfaces/login/CaptchaPicture.h"

#include "engine/ILTTexInterface.h"
#include "shell/EngineInterfaces.h"

HUDTexture MakeCaptchaTexture(const std::string& bytes) {
    if (bytes.empty() || !g_pLTTexInterface) return 0;
    engine::HTEXTURE texture = 0;
    if (g_pLTTexInterface->CreateTextureFromMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &texture) !=
        engine::LT_OK)
        return 0;
    return texture;
}
