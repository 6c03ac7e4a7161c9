#include "GuiInterfaces/login/DlgCharSelExit.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/login/DlgLogin.h"
#include "GuiInterfaces/login/DlgServerList.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDConfirmShutDown.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDScriptServices.h"
#include "hudlib/HideAllLoginDialogs.h"

DlgCharSelExit* g_pDlgCharSelExit = nullptr;

DlgCharSelExit::DlgCharSelExit() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgCharSelExit = this;
}

DlgCharSelExit::~DlgCharSelExit() {
    if (g_pDlgCharSelExit == this) g_pDlgCharSelExit = nullptr;
}

int DlgCharSelExit::OnInitDialog() {
    thread_ = BindDialogControl<CHUDWindow>(this, "DlgChar_SelExit_Thread", nullptr, __FILE__, __LINE__);
    if (!thread_) return 0;
    server_ = BindDialogControl<CHUDButton>(this, "DlgChar_SelExit_Server", nullptr, __FILE__, __LINE__);
    if (!server_) return 0;
    server_->BindNativeEvent(this, HUDEvent::Click, &DlgCharSelExit::OnServer);
    exit_ = BindDialogControl<CHUDButton>(this, "DlgChar_SelExit_Exit", nullptr, __FILE__, __LINE__);
    if (!exit_) return 0;
    exit_->BindNativeEvent(this, HUDEvent::Click, &DlgCharSelExit::OnExit);
    return 1;
}

void DlgCharSelExit::ShowWithButtons() {
    Enable(1);
    Show(1);
    if (server_) {
        server_->Enable(1);
        server_->Show(1);
    }
    if (exit_) {
        exit_->Enable(1);
        exit_->Show(1);
    }
}

void DlgCharSelExit::OnServer(CHUDEventArgs*) {
    LogoutFromServerImpl();
    // The server list stands alone, as at start-up: the line and character dialogs, this menu and the
    // preview character of the account just left go (a message box stays).
    const HUDScriptServices& services = GetHUDScriptServices();
    if (services.showPlayer) services.showPlayer(0);
    HideAllLoginDialogs(g_pDlgServerList);
    if (g_pDlgServerList) g_pDlgServerList->Show(1);
}

void DlgCharSelExit::OnExit(CHUDEventArgs*) {
    // Asks first: only an explicit Yes stops the engine.
    if (HUDConfirmShutDown()) CHUDManager_Instance().StopEngine();
}
