/*
 * Remembers in one flag, shared by all instances, that Init has run.
 */
#include "GuiInterfaces/DlgTransportBee.h"

namespace {

bool g_started = false;

} // namespace

DlgTransportBee::DlgTransportBee() : CHUDDialog(nullptr, -1, HUD_RECT()) {}

int DlgTransportBee::Init() {
    g_started = true;
    return 1;
}

bool DlgTransportBee::IsStarted() {
    return g_started;
}
