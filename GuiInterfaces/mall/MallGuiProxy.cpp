#include "GuiInterfaces/mall/MallGuiProxy.h"

MallGuiProxy* g_pMallGuiProxy = nullptr;

MallGuiProxy::MallGuiProxy() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pMallGuiProxy = this;
}

MallGuiProxy::~MallGuiProxy() {
    if (g_pMallGuiProxy == this) g_pMallGuiProxy = nullptr;
}
