#include "shelltop/MakeHUDShellLinks.h"

#include "datalayer/GameData.h"
#include "datalayer/CGameStatusManage.h"
#include "datalayer/CGuideManage.h"
#include "GuiInterfaces/guides/ReportGuideEvent.h"
#include "GuiInterfaces/maps/HUDMap.h"
#include "GuiInterfaces/maps/HUDMapReader.h"
#include "GuiInterfaces/maps/SetBigMap.h"
#include "game/richtext/HUDRichEditBox.h"
#include "game/richtext/HUDRichEditBoxReader.h"
#include "game/richtext/HUDRichLabelReader.h"
#include "game/richtext/RichDocument.h"
#include "game/screens/CHUDModelPicture.h"
#include "game/screens/CHUDModelPictureReader.h"
#include "game/slots/HUDSlot.h"
#include "screens/ScreenBigMap.h"
#include "screens/ScreenLoading.h"
#include "screens/ScreenLogin.h"
#include "screens/ScreenWorld.h"
#include "GuiInterfaces/screens/SideWindowRegistry.h"
#include "GuiInterfaces/slots/HUDSlotReader.h"
#include "GuiInterfaces/trumps/HUDTrumpCardReader.h"
#include "GuiInterfaces/trumps/HUDTrumpItemReader.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "GuiInterfaces/chat/DlgSpeakerView.h"
#include "GuiInterfaces/common/ShellWidgetClassName.h"
#include "GuiInterfaces/login/DlgCharCreate.h"
#include "GuiInterfaces/login/DlgCharRotate.h"
#include "GuiInterfaces/login/DlgCharSel.h"
#include "GuiInterfaces/login/DlgLogin.h"
#include "GuiInterfaces/login/DlgServerList.h"
#include "GuiInterfaces/guides/DlgQuitCommon.h"
#include "GuiInterfaces/guides/DlgQuitFirst.h"
#include "GuiInterfaces/screens/DlgSystem.h"
#include "GuiInterfaces/trade/DlgCurrencyExchange.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "hudlib/HUDWidgetTypes.h"
#include "scene/ActionRules.h"
#include "scene/CameraMgr.h"
#include "scene/InterfaceFXMgr.h"
#include "scene/PlayerMgr.h"
#include "shelltop/CZorClientShell.h"
#include "shell/EngineInterfaces.h"

namespace {

bool Visible(const CHUDWindow* window) {
    return window && window->IsVisible();
}

// A game message of class 6 with the id and no payload beyond what `fill` writes.
template <class Fill>
void SendGameMessage(std::uint32_t id, Fill fill) {
    engine::MessageWriter* writer = nullptr;
    if (!g_pLTCommon || !g_pLTClient || g_pLTCommon->NewMessageWriter(&writer) != engine::LT_OK || !writer) return;
    writer->PutBits(6, 32);
    writer->PutBits(id, 32);
    fill(*writer);
    if (engine::MessageReader* reader = writer->ToReader()) {
        g_pLTClient->SendMessageToServer(reader, 0);
        reader->Release();
    }
    writer->Release();
}

// Playing without a server ("connect_to_server" 0) goes straight into the world.
bool StartsInTheWorld() {
    if (!g_pLTClient) return false;
    const engine::HCONSOLEVAR variable = g_pLTClient->FindConsoleVariable("connect_to_server");
    return variable && g_pLTClient->ConsoleVariableFloat(variable) == 0.0f;
}

// The speaker view holds the interface effects manager for its banner effect.
void AttachSpeakerViewEffects() {
    if (g_pDlgSpeakerView) g_pDlgSpeakerView->SetInterfaceFXMgr(&InterfaceFXMgr_Instance());
}

} // namespace

void PlayCharSelectPerform(int value) {
    SendGameMessage(136, [value](engine::MessageWriter& w) { w.PutBits(static_cast<std::uint32_t>(value), 32); });
}

void ReturnToCharSelDialog() {
    for (int i = 0; i < 2; ++i) SendGameMessage(137, [](engine::MessageWriter&) {});
    // Back on the selection: the slots from the list as it stands, the character that was selected told to the
    // server again (flag 1), the dialog shown.
    if (!g_pDlgCharSel) return;
    g_pDlgCharSel->RefreshCharList();
    g_pDlgCharSel->SelectCharacter(g_pDlgCharSel->GetSelectedCharacterId(), 1);
    g_pDlgCharSel->Show(1);
}

bool ShellWidgetMarksItsChanges(int typeId) {
    // A dialog holding a window of any other shell type is walked in every walked frame. The map: its
    // picture, path and edge arrows change through setters that mark it, its signs are the library's
    // windows and its path sprites ask for their frames. The slot: its object, selection and label mark
    // it, and its objects (shown in several slots at once) mark the dialogs that show them for their icons,
    // flags, texts, alpha and sprites, their sprites asking for their own frames. The rich edit box marks its content, caret, blink,
    // selection and scroll; the rich document its paragraphs, their elements' looks, its offset and size,
    // and a document given timers, sprites, faces, icons or controls has its dialog walked in every walked
    // frame as before. The model picture's texture is rendered anew before every frame; its quad changes only
    // when the picture starts or stops showing or gets another texture, which marks it.
    return typeId == HUDMap::kTypeId || typeId == HUDSlot::kTypeId || typeId == HUDRichEditBox::kTypeId ||
           typeId == RichDocument::kTypeId || typeId == CHUDModelPicture::kTypeId;
}

CHUDShellLinks MakeHUDShellLinks() {
    CHUDShellLinks links;
    // Class names of the shell's own widgets (scripts see widgets under them).
    SetShellWidgetNameProvider(&GetShellWidgetClassName);
    SetShellWidgetMarksProvider(&ShellWidgetMarksItsChanges);
    links.makeReaders = [] {
        return std::vector<CHUDLayoutReader*>{new HUDSlotReader(),          new HUDMapReader(),
                                              new HUDRichEditBoxReader(),   new HUDRichLabelReader(),
                                              new CHUDModelPictureReader(), new HUDTrumpCardReader(),
                                              new HUDTrumpItemReader()};
    };
    links.makeScreens = [] {
        // Straight into the world, the world's dialogs are made with the others; from the login screen they
        // are made when the world first needs them, and what start-up did with them then follows.
        auto* world = new ScreenWorld(StartsInTheWorld() ? ScreenWorld::DialogTiming::AtStart
                                                         : ScreenWorld::DialogTiming::OnFirstNeed);
        world->SetDialogsMadeHook([] {
            AttachSpeakerViewEffects();
            if (ChatManager::Instance().IsInitialised()) ChatManager::Instance().Init();
        });
        return std::vector<CHUDDesktop*>{new ScreenLogin(), world, new ScreenBigMap(), new ScreenLoading()};
    };
    links.attachHUDEffects = AttachSpeakerViewEffects;
    links.isDialogBlockedByRule = [](int windowId) { return IsWindowOpenBlocked(windowId, true); };
    links.isHeldByQuitDialog = [](CHUDWindow* shown) {
        CHUDWindow* timeoutBox = g_pDlgSystem ? g_pDlgSystem->GetTimeoutBox() : nullptr;
        const CHUDWindow* quits[] = {g_pDlgQuitFirst, g_pDlgQuitCommon, timeoutBox};
        for (const CHUDWindow* quit : quits)
            if (quit && quit == shown) return false;
        for (const CHUDWindow* quit : quits)
            if (Visible(quit)) return true;
        return false;
    };
    links.guideTrigger = [](int dialogId) {
        if (g_pGuideManage) g_pGuideManage->TriggerGuide(CHUDInterface::kGuideDialogEvent, dialogId, 0);
    };
    links.guideEvent = [](int type, int argument, const char* text) { ReportGuideEvent(type, argument, text); };
    links.sideWindowShown = [](CHUDWindow* w) {
        if (g_pSideWindowRegistry) g_pSideWindowRegistry->ShowFor(w);
    };
    links.sideWindowHidden = [](CHUDWindow* w) {
        if (g_pSideWindowRegistry) g_pSideWindowRegistry->HideFor(w);
    };
    links.sideWindowRaised = [](CHUDWindow* w) {
        if (g_pSideWindowRegistry) g_pSideWindowRegistry->Raise(w);
    };
    return links;
}

HUDScriptServices MakeHUDScriptServices() {
    HUDScriptServices services;
    services.adjustCameraDist = [] {
        if (g_pGameStatusSpec && g_pGameStatusSpec->IsStatusReady()) CameraMgr_Instance().SetController(1, 4);
    };
    services.showPlayer = [](int flag) {
        if (g_pZorClientShell && g_pLTCommon && g_pZorClientShell->GetPreviewObject() != engine::kNullObject)
            g_pLTCommon->ChangeObjectFlags(g_pZorClientShell->GetPreviewObject(), 0, flag ? 1u : 0u, 1u);
        PlayerMgr_Instance().SetPlayerVisible(flag);
    };
    services.playCharSelectPerform = &PlayCharSelectPerform;
    services.setBigMap = [](int mapId) { SetBigMap(mapId); };
    services.returnToCharSelDialog = &ReturnToCharSelDialog;
    services.loginToServer = &LoginToServerImpl;
    services.logoutFromServer = &LogoutFromServerImpl;
    services.initServerThread = [] { return g_pDlgServerList ? g_pDlgServerList->InitServerThreadImpl() : 0; };
    services.sendSelServerThread = [] { return g_pDlgServerList ? g_pDlgServerList->SendSelServerThreadImpl() : 0; };
    services.sendSelCharPick = &SendSelCharPickImpl;
    services.createChar = &CreateCharImpl;
    services.resetPlayerRotation = &ResetPlayerRotationImpl;
    services.resetPlayerStyle = &ResetPlayerStyleImpl;
    services.reflashPlayer = &ReflashPlayerImpl;
    services.resetProvinceAndCity = &ResetProvinceAndCityImpl;
    services.requestGoldExchange = [] {
        if (g_pDlgCurrencyExchange) g_pDlgCurrencyExchange->ExchangeGold();
    };
    services.requestGoldTicketExchange = [] {
        if (g_pDlgCurrencyExchange) g_pDlgCurrencyExchange->ExchangeGoldTicket();
    };
    return services;
}
