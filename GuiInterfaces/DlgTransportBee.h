// The teleport-record dialog, read from "DlgTransport.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgTransportBee : public CHUDDialog {
public:
    DlgTransportBee();
    // Once, at the end of the HUD's start-up: starts the teleport records' message handling (the
    // memory-item prompt); non-zero on success.
    static int Init();
    static bool IsStarted();
};
