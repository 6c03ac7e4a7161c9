// The dialog read from "DlgChat_P2p_Mini.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgChatP2PMin : public CHUDDialog {
public:
    DlgChatP2PMin();
};
