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
};

// Null while the dialog does not exist.
extern TalkGuiProxy* g_pTalkGuiProxy;
