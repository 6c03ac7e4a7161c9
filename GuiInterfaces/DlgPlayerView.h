// The dialog read from "DlgPlayerView.xml" on the world screen.
#pragma once

#include <string>

#include "hudlib/HUDDialog.h"

class DlgPlayerView : public CHUDDialog {
public:
    DlgPlayerView();

    // Asks the server to show the character's equipment (INLMSG_OBSERVER_REQUEST, 610, with the UTF-8
    // name), at most once every 3 seconds; a sooner request only tells the player to wait.
    static void RequestObserve(const std::string& name);
};
