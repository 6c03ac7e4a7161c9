// An entry panel of the trump synthesis lists (window type 51); its children come from
// "DlgTrumpSynthesize_Item.xml".
#pragma once

#include "hudlib/HUDPanel.h"

class CHUDTrumpItem : public CHUDPanel {
public:
    static constexpr int kTypeId = 51;

    CHUDTrumpItem(CHUDWindow* parent, int id, const HUD_RECT& rect);
    // Completes a loaded layout; 1 on success.
    virtual int PostAttachXML() { return 1; }
};
