/*
 * Shows an owned texture at the texture's own pixel size, with its top left corner at the window's
 * screen position, then draws the sprite and updates the hover state. The window's rectangle does
 * not stretch the picture.
 */
#include "hudlib/HUDImage.h"

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"

CHUDImage::CHUDImage(CHUDWindow* parent, int id, const HUD_RECT& rect) : CHUDButton(kTypeId, parent, id, rect) {}

CHUDImage::~CHUDImage() {
    SetTexture(0);
}

void CHUDImage::SetTexture(HUDTexture texture) {
    MarkDrawChanged();
    // Setting the handle already held must not release it, because the image goes on using it.
    if (texture_ && texture_ != texture) CHUDManager_Instance().ReleaseTexture(texture_);
    texture_ = texture;
}

void CHUDImage::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    if (texture_) {
        const HUD_SIZE size = CHUDManager_Instance().GetTextureSize(texture_);
        const HUD_POSITION at = GetScreenPos();
        HUDTexQuad quad;
        quad.x = at.x;
        quad.y = at.y;
        quad.width = size.width;
        quad.height = size.height;
        // Origin 0 with extent 1 covers the whole texture.
        quad.u = quad.v = 0;
        quad.du = quad.dv = 1;
        quad.colour = 0xFFFFFFFF;
        CHUDRenderer& renderer = CHUDRenderer_Instance();
        renderer.SetTexture(texture_);
        renderer.DrawQuads(&quad, 1);
    }
    DrawSprite(context.origin, context.clip);
    OnHoverUpdate(HUDGetCursorPos());
}
