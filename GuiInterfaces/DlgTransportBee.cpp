#include "GuiInterfaces/DlgTransportBee.h"

namespace {

bool g_started = false;

} // namespace

int DlgTransportBee::Init() {
    g_started = true;
    return 1;
}

bool DlgTransportBee::IsStarted() {
    return g_started;
}
