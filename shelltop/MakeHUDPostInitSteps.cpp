/*
 * Fills a CHUDPostInitSteps with callbacks and runs none of them itself: an ordered list of
 * manager start-ups, a step that shows the server list, and a test for the login view. The lambdas
 * capture nothing and look up their singletons and global pointers when they are called, not when
 * the struct is built.
 */
#include "shelltop/MakeHUDPostInitSteps.h"

#include "datalayer/GameData.h"
#include "datalayer/CGameStatusManage.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "GuiInterfaces/maps/MapManager.h"
#include "GuiInterfaces/screens/HeadGUIMgr.h"
#include "GuiInterfaces/screens/InviteManager.h"
#include "screens/LevelLoadingThread.h"
#include "GuiInterfaces/npc/NpcTalkManager.h"
#include "GuiInterfaces/login/DlgServerList.h"
#include "GuiInterfaces/maps/DlgTransportBee.h"
#include "GuiInterfaces/guides/LearnerGuiProxy.h"
#include "shell/CharacterSession.h"

CHUDPostInitSteps MakeHUDPostInitSteps() {
    CHUDPostInitSteps steps;
    steps.initialisers = {
        [] { return ChatManager::Instance().Init(); },
        [] { return MapManager::Instance().RegisterMessages() ? 1 : 0; },
        [] { return HeadGUIMgr_Instance().Init() ? 1 : 0; },
        [] { return InviteManager_Instance().Init(); },
        [] { return LearnerGuiProxy_Instance().Init(); },
        [] { return NpcTalkManager_Instance().Subscribe(); },
        [] { return DlgTransportBee::Init(); },
        [] { return CharacterSession_Instance().Subscribe(); },
        [] {
            LevelLoadingThread::Instance();
            return 1;
        },
    };
    // The front end's view: the login screen with a fresh server list.
    steps.showServerList = [] {
        // All three checks come before any change, so a false answer leaves the dialog untouched.
        if (!g_pDlgServerList || !g_pGameStatusSpec || g_pGameStatusSpec->GetViewMode() != 0) return false;
        g_pDlgServerList->StartFetching();
        g_pDlgServerList->Show(1);
        return true;
    };
    // Does not look at the dialog, so it can be true while showServerList answers false for want
    // of g_pDlgServerList.
    steps.wantsLoginScreen = [] { return g_pGameStatusSpec && g_pGameStatusSpec->GetViewMode() == 0; };
    return steps;
}
