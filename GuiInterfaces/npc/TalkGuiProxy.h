// The dialog read from "DlgNPCconverse.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class TalkGuiProxy : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    TalkGuiProxy();
    ~TalkGuiProxy() override;
    TalkGuiProxy(const TalkGuiProxy&) = delete;
    TalkGuiProxy& operator=(const TalkGuiProxy&) = delete;

    // Guide anchors in the talk page ("prefix&npc&id"): a link's, an icon's screen point. The page has no
    // elements yet: the guide labels' off-screen point.
    HUD_POSITION GetGuideLinkPos(const char* text) const;
    HUD_POSITION GetGuideIconPos(const char* text) const;
};

// Null while the dialog does not exist.
extern TalkGuiProxy* g_pTalkGuiProxy;
