/*
 * Accepts the layout only if each name given at construction finds a picture; the pictures
 * themselves are not kept, and an empty list passes.
 */
#include "GuiInterfaces/combat/PanelTargetSkin.h"

#include <utility>

#include "hudlib/HUDPicture.h"

PanelTargetSkin::PanelTargetSkin(CHUDWindow* parent, std::vector<std::string> pictures)
    : CHUDPanel(parent), pictures_(std::move(pictures)) {}

bool PanelTargetSkin::OnLayoutLoaded() {
    for (const std::string& name : pictures_)
        if (!dynamic_cast<CHUDPicture*>(FindWindowByName(name))) return false;
    return true;
}
