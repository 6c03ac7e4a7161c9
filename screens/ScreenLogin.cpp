/*
 * Fills the login screen: a console variable picks the login dialog, then the server list,
 * character and verification dialogs follow in a fixed order. The first failure ends the work with
 * false.
 */
#include "screens/ScreenLogin.h"

#include "game/screens/CreateScreenDialog.h"
#include "GuiInterfaces/login/DlgCharCreate.h"
#include "GuiInterfaces/login/DlgCharRotate.h"
#include "GuiInterfaces/login/DlgCharSel.h"
#include "GuiInterfaces/login/DlgCharSelExit.h"
#include "GuiInterfaces/login/DlgHarrierLogin.h"
#include "GuiInterfaces/login/DlgLogin.h"
#include "GuiInterfaces/login/DlgLogo.h"
#include "GuiInterfaces/login/DlgServerList.h"
#include "GuiInterfaces/login/DlgVemuLogin.h"
#include "GuiInterfaces/login/DlgVerifyCode.h"
#include "GuiInterfaces/login/IntroAndThreadDlg.h"
#include "shell/ConsoleVariables.h"

bool ScreenLogin::CreateDialogs() {
    // The value is compared exactly: 0 gives DlgLogin, 2 gives DlgVemuLogin, and anything else,
    // such as 1 or 2.5, gives DlgHarrierLogin on the DlgLogin.xml layout together with the logo.
    const float harrier = g_cvHarrierLogin.GetFloat(0.0f);
    if (harrier == 0.0f) {
        if (!CreateScreenDialog<DlgLogin>("DlgLogin.xml", this)) return false;
    } else if (harrier == 2.0f) {
        if (!CreateScreenDialog<DlgVemuLogin>("DlgVemuLogin.xml", this)) return false;
    } else {
        if (!CreateScreenDialog<DlgHarrierLogin>("DlgLogin.xml", this)) return false;
        if (!CreateScreenDialog<DlgLogo>("DlgLogo.xml", this)) return false;
    }
    // The && chain runs left to right, so a dialog that fails keeps those after it from being
    // tried.
    return CreateScreenDialog<DlgServerList>("DlgServerList.xml", this) &&
           CreateScreenDialog<DlgCharSel>("DlgChar_Sel.xml", this) &&
           CreateScreenDialog<DlgCharSelExit>("DlgChar_SelExit.xml", this) &&
           CreatePlainScreenDialog("DlgChar_CreateIntro.xml", this) &&
           CreateScreenDialog<DlgCharCreate>("DlgChar_Create.xml", this) &&
           CreateScreenDialog<DlgCharRotate>("DlgChar_Rotate.xml", this) &&
           CreateScreenDialog<IntroAndThreadDlg>("DlgChar_IntroAndThread.xml", this) &&
           CreateScreenDialog<DlgVerifyCode>("DlgVrfyCode.xml", this);
}
