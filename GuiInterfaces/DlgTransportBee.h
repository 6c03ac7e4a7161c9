// The teleport-record dialog.
#pragma once

class DlgTransportBee {
public:
    // Once, at the end of the HUD's start-up: starts the teleport records' message handling (the
    // memory-item prompt); non-zero on success.
    static int Init();
    static bool IsStarted();
};
