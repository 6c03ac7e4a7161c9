#include "game/screens/ScreenWorld.h"

#include "game/screens/CreateScreenDialog.h"
#include "game/screens/SideWindowRegistry.h"
#include "GuiInterfaces/DlgAction.h"
#include "GuiInterfaces/DlgFastRide.h"
#include "GuiInterfaces/DlgFellow.h"
#include "GuiInterfaces/DlgIntonate.h"
#include "GuiInterfaces/DlgPackage.h"
#include "GuiInterfaces/DlgPetShortcutBar.h"
#include "GuiInterfaces/DlgPlayerHint.h"
#include "GuiInterfaces/DlgProperty.h"
#include "GuiInterfaces/DlgQuitCommon.h"
#include "GuiInterfaces/DlgQuitFirst.h"
#include "GuiInterfaces/DlgShortcutBar.h"
#include "GuiInterfaces/DlgSociality.h"
#include "GuiInterfaces/DlgSpell.h"
#include "GuiInterfaces/DlgStallHost.h"
#include "GuiInterfaces/DlgSystem.h"
#include "GuiInterfaces/DlgTrumpShortcutBar.h"
#include "hudlib/HUDManager.h"

ScreenWorld::~ScreenWorld() {
    delete g_pSideWindowRegistry;
    g_pSideWindowRegistry = nullptr;
}

bool ScreenWorld::CreateDialogs() {
    if (!g_pSideWindowRegistry) g_pSideWindowRegistry = new SideWindowRegistry();
    CreateScreenDialog<DlgSpell>("DlgSpell.xml", this);
    CreateScreenDialog<DlgProperty>("DlgProperty.xml", this);
    CreateScreenDialog<DlgPackage>("DlgPackage.xml", this);
    CreateScreenDialog<DlgTrumpShortcutBar>("DlgTrumpShortcutBar.xml", this);
    const bool wide = CHUDManager_Instance().GetScreenSize().width >= 1024;
    CreateScreenDialog<DlgShortcutBar>(wide ? "DlgShortcutBar.xml" : "DlgShortcutBar_8X6.xml", this);
    CreateScreenDialog<DlgSociality>("DlgSocial.xml", this);
    CreateScreenDialog<DlgSystem>("DlgSystem.xml", this);
    CreateScreenDialog<DlgQuitFirst>("DlgQuit_First.xml", this);
    CreateScreenDialog<DlgQuitCommon>("DlgQuit_Common.xml", this);
    CreateScreenDialog<DlgIntonate>("DlgIntonate.xml", this);
    CreateScreenDialog<DlgPetShortcutBar>("DlgPetShortcutBar.xml", this);
    CreateScreenDialog<DlgAction>("DlgAction.xml", this);
    CreateScreenDialog<DlgPlayerHint>("DlgPlayerHint.xml", this);
    CreateScreenDialog<DlgStallHost>("DlgStallHost.xml", this);
    CreateScreenDialog<DlgFellow>("DlgFellow.xml", this);
    CreateScreenDialog<DlgFastRide>("DlgRide.xml", this);
    return true;
}

void ScreenWorld::OnDialogDragged(CHUDDialogDragArgs& args) {
    CHUDDesktop::OnDialogDragged(args);
    if (g_pSideWindowRegistry) g_pSideWindowRegistry->PlaceLeftOf(args.window);
}
