/*
 * Binds the bar's check buttons to one handler that shows or hides the matching windows, and keeps
 * the PK picture in step with the local player's record. Data-layer messages drive the picture,
 * the sociality sprite and the reset at logout; clicks go through OnFuncChecked, while
 * SetFuncChecked sets a button's mark from outside. A mode change enters at ChangePKMode, which
 * either sends at once or parks the mode in pendingMode_ until the confirmation is answered.
 * pending_ keeps a second confirmation from opening meanwhile.
 */
#include "GuiInterfaces/combat/PanelShortcutFunc.h"

#include "GuiInterfaces/character/DlgAction.h"
#include "GuiInterfaces/character/DlgCharHead.h"
#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/combat/DlgSpell.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "GuiInterfaces/guides/DlgGuideSystem.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "GuiInterfaces/mall/MallGuiProxy.h"
#include "GuiInterfaces/npc/MissionGuiProxy.h"
#include "GuiInterfaces/partner/DlgFellow.h"
#include "GuiInterfaces/screens/DlgSystem.h"
#include "GuiInterfaces/social/DlgSociality.h"
#include "GuiInterfaces/trade/DlgGoldTrade.h"
#include "GuiInterfaces/trumps/DlgTrumpSynthesize.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "engine/LTMessage.h"
#include "game/common/LocalPlayer.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDResIDTable.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

PanelShortcutFunc* g_pPanelShortcutFunc = nullptr;

namespace {

constexpr const char* kSource = "GuiInterfaces\\PanelShortcutFunc";
constexpr std::uint32_t kMsgPkState = 874;
constexpr std::uint32_t kMsgGuildBattleSprite = 689;
constexpr std::uint32_t kPanelShortcutFuncMessages[] = {kMsgLogout, kMsgCharData, kMsgPkState, kMsgGuildBattleSprite};
constexpr int kPkModeAttr = 95;
constexpr int kPkStateAttr = 98;

// Row i is bound to m_pChkFunc[i], so the rows have to keep the order of the Button enum; a
// swapped pair would make one button open the other's window. The second column serves just the
// load-failure text.
constexpr const char* kButtons[PanelShortcutFunc::ST_COUNT][2] = {
    {"DlgShortcutBar_Middle_ChkProperty", "m_pChkFunc[ST_PROPERTY]"},
    {"DlgShortcutBar_Middle_ChkSpell", "m_pChkFunc[ST_SPELL]"},
    {"DlgShortcutBar_Middle_ChkMission", "m_pChkFunc[ST_MISSION]"},
    {"DlgShortcutBar_Middle_ChkPackage", "m_pChkFunc[ST_PACKAGE]"},
    {"DlgShortcutBar_Middle_ChkSociality", "m_pChkFunc[ST_SOCIALITY]"},
    {"DlgShortcutBar_Middle_ChkPKState", "m_pChkFunc[ST_PKSTATE]"},
    {"DlgShortcutBar_Middle_ChkSystem", "m_pChkFunc[ST_SYSTEM]"},
    {"DlgShortcutBar_Middle_ChkGoldTrade", "m_pChkFunc[ST_GOLDTRADE]"},
    {"DlgShortcutBar_Middle_ChkAction", "m_pChkFunc[ST_ACTION]"},
    {"DlgShortcutBar_Middle_ChkTitle", "m_pChkFunc[ST_FELLOWFRIEND]"},
    {"DlgShortcutBar_Middle_ChkHelp", "m_pChkFunc[ST_GUIDE]"},
    {"DlgShortcutBar_Middle_Chk", "m_pChkFunc[ST_MALL]"},
};

// Button index of a window number; -1 outside 0..10.
int ButtonOfWindow(int window) {
    // Window numbers skip the PK-state button, which sits at index 5: 4 stays 4 (sociality), 5
    // becomes 6 (system) and 10 becomes 11 (mall).
    if (window < 0 || window > 10) return -1;
    return window < 5 ? window : window + 1;
}

void Toggle(CHUDWindow* window) {
    if (window) window->Show(window->IsVisible() ? 0 : 1);
}

} // namespace

PanelShortcutFunc::PanelShortcutFunc(CHUDWindow* parent) : CHUDPanel(parent) {
    g_pPanelShortcutFunc = this;
    for (std::uint32_t id : kPanelShortcutFuncMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PanelShortcutFunc::OnMessage));
}

// Walks the same id list as the constructor, so an id added there is also released. The global is
// cleared just when it still points here, since a panel built later may have taken it over.
PanelShortcutFunc::~PanelShortcutFunc() {
    for (std::uint32_t id : kPanelShortcutFuncMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pPanelShortcutFunc == this) g_pPanelShortcutFunc = nullptr;
}

// Stops at the first missing button and leaves the later entries null, which is why the methods
// below test an entry before using it.
bool PanelShortcutFunc::OnLayoutLoaded() {
    for (int i = 0; i < ST_COUNT; ++i) {
        m_pChkFunc[i] = dynamic_cast<CHUDCheckBox*>(FindWindowByName(kButtons[i][0]));
        if (!m_pChkFunc[i]) {
            CHUDManager_Instance().ConsolePrint(
                platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", kButtons[i][1], kSource, __LINE__)
                    .c_str());
            return false;
        }
        m_pChkFunc[i]->BindNativeEvent(this, HUDEvent::Checked, &PanelShortcutFunc::OnFuncChecked);
    }
    m_pPicPKState = FindWindowByName("DlgShortcutBar_Middle_PicPKState");
    m_pPicPkMode = FindWindowByName("DlgShortcutBar_Middle_PicPkMode");
    if (!m_pPicPKState || !m_pPicPkMode) return false;
    m_pChkFunc[ST_MISSION]->SetSprite("HUD\\Sprite\\Shortcut_LShine.spr");
    m_pChkFunc[ST_MISSION]->SetSpriteLoop(1);
    m_pChkFunc[ST_MISSION]->ShowSprite(0);
    m_pChkFunc[ST_SOCIALITY]->SetSprite("hud\\Sprite\\Gang\\ShortcutBarJump.spr");
    m_pChkFunc[ST_SOCIALITY]->SetSpriteLoop(1);
    m_pChkFunc[ST_SOCIALITY]->ShowSprite(0);
    return true;
}

int PanelShortcutFunc::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    // The logout comes after the data layer has dropped the character's record: it ends a pending
    // confirmation all the same, so that the next character can change its mode.
    if (messageId == kMsgLogout) {
        pending_ = false;
        return 1;
    }
    if (!LocalPlayer()) return 0;
    switch (messageId) {
    case kMsgCharData:
    case kMsgPkState:
        UpdatePKState();
        return 1;
    case kMsgGuildBattleSprite: {
        if (!reader) return 1;
        // The bit is read first and the message checked for being cut short afterwards, so a
        // truncated one leaves the sprite as it was.
        const std::uint32_t show = reader->TakeBits(1);
        if (RefuseCutMessage(*reader, messageId, "PanelShortcutFunc")) return 1;
        ShowButtonSprite(ST_SOCIALITY, show != 0);
        return 1;
    }
    default:
        return 0;
    }
}

void PanelShortcutFunc::UpdatePKState() {
    const PlayerRecord* player = LocalPlayer();
    if (!player || !m_pPicPKState) return;
    const std::int32_t state = player->Attr(kPkStateAttr);
    std::int32_t style = GetHUDResID(platform::FormatNarrow("ID_PKSTATE_PICTURE_ID_%d", state).c_str());
    // A lookup that yields 0 falls back to style 10000. State 2, for example, looks up
    // ID_PKSTATE_PICTURE_ID_2 and takes the IDS_PVP_STATUS tip, as does any other non-zero state.
    if (style == 0) style = 10000;
    m_pPicPKState->SetBGStyle(CHUDRes_Instance().GetBGStyle(style));
    const std::wstring& tip = GetHUDString(PkStateKey(state));
    if (m_pChkFunc[ST_PKSTATE]) m_pChkFunc[ST_PKSTATE]->SetTips(tip);
    // The picture lies over the button: the pointer over it shows the same tip.
    m_pPicPKState->SetTips(tip);
}

const char* PanelShortcutFunc::PkStateKey(std::int32_t state) {
    return state ? "IDS_PVP_STATUS" : "IDS_PVE_STATUS";
}

void PanelShortcutFunc::OnFuncChecked(CHUDEventArgs* args) {
    if (!args) return;
    int index = -1;
    for (int i = 0; i < ST_COUNT; ++i)
        if (m_pChkFunc[i] && m_pChkFunc[i] == args->sender) index = i;
    switch (index) {
    case ST_PROPERTY: Toggle(g_pDlgProperty); break;
    case ST_SPELL: Toggle(g_pDlgSpell); break;
    case ST_MISSION: Toggle(g_pMissionGuiProxy); break;
    case ST_PACKAGE: Toggle(g_pDlgPackage); break;
    case ST_SOCIALITY: Toggle(g_pDlgSociality); break;
    case ST_GOLDTRADE: Toggle(g_pDlgGoldTrade); break;
    case ST_ACTION: Toggle(g_pDlgAction); break;
    case ST_FELLOWFRIEND: Toggle(g_pDlgFellow); break;
    case ST_GUIDE:
        Toggle(g_pDlgGuideSystem);
        // The window was just toggled, so being visible here means that this click opened it; a
        // click that closes it leaves the tab alone.
        if (g_pDlgGuideSystem && g_pDlgGuideSystem->IsVisible()) g_pDlgGuideSystem->SelectHelpTab();
        break;
    case ST_SYSTEM:
        if (g_pDlgSystem) g_pDlgSystem->ShowModal();
        break;
    // While the trump synthesis window is visible, the click leaves the mall window as it is.
    case ST_MALL:
        if (!(g_pDlgTrumpSynthesize && g_pDlgTrumpSynthesize->IsVisible())) Toggle(g_pMallGuiProxy);
        break;
    case ST_PKSTATE:
        // It opens nothing, so nothing would raise it again: the button stays up.
        m_pChkFunc[ST_PKSTATE]->SetCheck(0);
        break;
    default:
        break;
    }
}

void PanelShortcutFunc::SetFuncChecked(int window, bool checked) {
    const int index = ButtonOfWindow(window);
    if (index < 0 || !m_pChkFunc[index]) return;
    m_pChkFunc[index]->SetCheck(checked ? 1 : 0);
    // This happens for either value of checked, so clearing the mark hides the sprite too.
    if (window == 2) ShowButtonSprite(ST_MISSION, false);
}

bool PanelShortcutFunc::IsFuncChecked(int window) const {
    const int index = ButtonOfWindow(window);
    return index >= 0 && m_pChkFunc[index] && m_pChkFunc[index]->GetCheck() != 0;
}

void PanelShortcutFunc::ShowButtonSprite(int index, bool show) {
    if (index >= 0 && index < ST_COUNT && m_pChkFunc[index]) m_pChkFunc[index]->ShowSprite(show ? 1 : 0);
}

// The counter goes up before the tests, so refused requests count too. Stepping runs 0, 1, 2, 3
// and back to 0. The confirmation is asked just when mode 0 is being left and NeedPkConfirm
// agrees: 0 to 1 then asks, while 1 to 2, 3 to 0 or an explicit 0 at mode 0 is sent straight away.
void PanelShortcutFunc::ChangePKMode(int isExplicit, int mode) {
    ++changeRequests_;
    const PlayerRecord* player = LocalPlayer();
    if (pending_ || !player) return;
    const std::int32_t current = player->Attr(kPkModeAttr);
    const std::int32_t next = isExplicit ? mode : (current >= 3 ? 0 : current + 1);
    if (next == current || current != 0 || !DlgCharHead::NeedPkConfirm()) {
        SendPKMode(next);
        return;
    }
    pendingMode_ = next;
    // Raised before the box is opened and taken back if that fails; left standing without a box,
    // it would make later requests return early until logout.
    pending_ = true;
    if (!TZorMessageBox_Confirm(this, &PanelShortcutFunc::OnConfirmOk, &PanelShortcutFunc::OnConfirmCancel, CHUDString(),
                                GetHUDString("IDS_PK_CONFIRM"), GetDesktop()))
        pending_ = false; // no box: nothing waits for an answer
}

// Clears the flag so that new requests are accepted again, then sends the mode stored when the box
// was opened, whatever the record says by now.
void PanelShortcutFunc::OnConfirmOk(TZorMessageBox*) {
    pending_ = false;
    SendPKMode(pendingMode_);
}

void PanelShortcutFunc::OnConfirmCancel(TZorMessageBox*) {
    pending_ = false;
}

// Writes an 8-bit zero and then the mode in 32 bits; widths and order have to stay, since
// bit-packed fields carry no marks of their own. The local record is not changed here.
void PanelShortcutFunc::SendPKMode(std::int32_t mode) {
    MessageWriterHolder message = NewGameMessage(6, kMsgChangeCharParam);
    if (!message) return;
    message->PutBits(0, 8);
    message->PutBits(static_cast<std::uint32_t>(mode), 32);
    SendToServer(message, 1);
}
