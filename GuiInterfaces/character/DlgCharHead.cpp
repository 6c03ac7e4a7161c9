/*
 * Keeps the local player's portrait panel up to date and turns clicks on it into requests. The
 * constructor subscribes OnMessage to a fixed list of data-layer messages, and OnMessage either
 * rereads the shared records (player, team, follower) or takes a few fields out of the message
 * itself. OnInitDialog loads the menus, binds the layout controls into m_ui and connects their
 * events, so before it has run those pointers are not usable and the message handlers test them.
 * Menu and button handlers mostly just send a request; the display changes later, when the
 * server's answer arrives as another message.
 */
#include "GuiInterfaces/character/DlgCharHead.h"

#include <algorithm>

#include "game/items/AutoHangUp.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/mail/DlgMobileTelephoneMail.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "GuiInterfaces/combat/DlgPetShortcutBar.h"
#include "game/slots/HUDSlot.h"
#include "GuiInterfaces/combat/PanelShortcutFunc.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CMiscSpec.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSystemInfoSpec.h"
#include "datalayer/CTeamManage.h"
#include "datalayer/CreatureTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/ItemTemplate.h"
#include "datalayer/LocationTemplate.h"
#include "datalayer/PlayerRecord.h"
#include "datalayer/WorldObjectRecord.h"
#include "engine/ILTClient.h"
#include "engine/LTMessage.h"
#include "game/common/SharedRequests.h"
#include "game/common/utlFormat.h"
#include "game/hints/TeamHints.h"
#include "GuiInterfaces/items/ItemRequests.h"
#include "GuiInterfaces/maps/MapManager.h"
#include "game/richtext/RichTooltip.h"
#include "game/screens/CHUDModelPicture.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/Format.h"
#include "scene/ActionRules.h"
#include "scene/NpcMapForPlayer.h"
#include "scene/PickStandPoint.h"
#include "scene/PlayerMgr.h"
#include "scene/TargetRequest.h"
#include "scene/WorldObjectMgr.h"
#include "services/text/FormatText.h"
#include "services/text/TextConversion.h"
#include "shell/DataLayer.h"
#include "shell/EngineInterfaces.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

// Set by the constructor and cleared by the destructor, so other dialogs have to test it for null
// before use.
DlgCharHead* g_pDlgCharHead = nullptr;

namespace {

constexpr std::uint32_t kMsgPlayerDamage = 73;
constexpr std::uint32_t kMsgPvpConfirmNotice = 76;
constexpr std::uint32_t kMsgPvpConfirmResponse = 77;
constexpr std::uint32_t kMsgHangUpResponse = 82;
constexpr std::uint32_t kMsgCharDataInit = 110;
constexpr std::uint32_t kMsgDistributeMode = 148;
constexpr std::uint32_t kMsgGfCreate = 289;
constexpr std::uint32_t kMsgGfDelete = 290;
constexpr std::uint32_t kMsgGfUpdate = 291;
constexpr std::uint32_t kMsgPkSwitchResult = 335;
constexpr std::uint32_t kMsgGuiServerPlayer = 492;
constexpr std::uint32_t kMsgAccountProof = 620;
constexpr std::uint32_t kMsgHpChanged = 814;
constexpr std::uint32_t kMsgHpChanged2 = 1055;
constexpr std::uint32_t kMsgPvpRule = 1108;
// The constructor subscribes and the destructor unsubscribes from this one list, which keeps the
// two in step. A new case in OnMessage is reached only if its id is listed here as well.
constexpr std::uint32_t kDlgCharHeadMessages[] = {
    kMsgLogin,       kMsgLogout,         kMsgPvpConfirmNotice, kMsgPvpConfirmResponse, kMsgHangUpResponse,
    kMsgCharData,    kMsgGfCreate,       kMsgGfDelete,         kMsgGfUpdate,           kMsgDistributeMode,
    kMsgPlayerDead,  kMsgPlayerDamage,   kMsgGuiServerPlayer,  kMsgPkSwitchResult,     kMsgHpChanged,
    kMsgHpChanged2,  kMsgCharDataInit,   kMsgPvpRule,          kMsgAccountProof};

constexpr const char* kLayoutFile = "GuiInterfaces/DlgCharHead";
// Size of the receive buffer including the closing zero, so an item guid can have at most 71
// characters.
constexpr std::size_t kHangUpGuidBytes = 72;
constexpr std::int32_t kCounterPkConfirm = 3;
constexpr std::int32_t kHangUpShowMap = 3;
// Background style for the follower's head when the style named by its creature template is not
// found.
constexpr std::int32_t kFollowerHeadFallback = 10000;
constexpr int kFollowerDismissItem = 1;
constexpr int kNameFontStyle = 1041;

const PlayerRecord* LocalRecord() {
    return g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
}

// Only formats the two numbers and divides nothing, so a maximum of 0 needs no special case here.
std::wstring Ratio(std::int32_t value, std::int32_t maximum) {
    std::wstring text;
    FormatTextW(text, GetHUDString("IDS_NUM_DIV_NUM"), value, maximum);
    return text;
}

// The range goes in before the progress, so that the new value is set against the new maximum and
// not against the previous one.
void FillBar(CHUDProgressBar* bar, std::int32_t value, std::int32_t maximum) {
    if (!bar) return;
    bar->SetTips(Ratio(value, maximum));
    bar->SetProgressRange(0, maximum, 1);
    bar->SetProgress(value);
}

// A style id of -1 means there is no picture to set. For that id, and for an id the resources do
// not know, the picture keeps the style it already has.
void SetPictureStyle(CHUDPicture* picture, std::int32_t styleId) {
    if (!picture || styleId == -1) return;
    if (const CHUDBGStyle* style = CHUDRes_Instance().GetBGStyle(styleId)) picture->SetBGStyle(style);
}

std::string OwnName() {
    const PlayerRecord* local = LocalRecord();
    return local ? local->name : std::string();
}

bool IsLeader() {
    return g_pTeamManage && g_pTeamManage->IsTeamLeader();
}

// Takes the next 32 bits, so successive calls must follow the field order of the message. A null
// reader gives 0. Callers test for a cut message after their reads and before they use the values.
std::int32_t TakeInt(engine::MessageReader* reader) {
    return reader ? static_cast<std::int32_t>(reader->TakeBits(32)) : 0;
}

} // namespace

// The flag bit with value 2 is tested first and wins over the PK value: flags 3 with a PK value of
// 800 still give colour 1252. Without that bit, 499 gives the default font with colour 1250, and
// 500 gives the name font with colour 1251. Every branch sets both font and colour, so a label
// that changes state keeps nothing from its former look.
void ApplyPlayerNameStyle(CHUDLabel* label, std::int32_t stateFlags, std::int32_t pkValue,
                          const CHUDFontStyle* defaultFont) {
    if (!label) return;
    CHUDRes& res = CHUDRes_Instance();
    if (stateFlags & 2) {
        label->SetFontStyle(res.GetFontStyle(kNameFontStyle));
        label->SetColorStyle(res.GetColorStyle(1252));
    } else if (pkValue < 500) {
        label->SetFontStyle(defaultFont);
        label->SetColorStyle(res.GetColorStyle(1250));
    } else {
        label->SetFontStyle(res.GetFontStyle(kNameFontStyle));
        label->SetColorStyle(res.GetColorStyle(1251));
    }
}

// Messages can arrive from here on, before OnInitDialog has bound a single control. This is why
// the handlers test the m_ui pointers and the menus instead of relying on them.
DlgCharHead::DlgCharHead() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgCharHead = this;
    AutoHangUp::Stop();
    for (std::uint32_t id : kDlgCharHeadMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgCharHead::OnMessage));
}

DlgCharHead::~DlgCharHead() {
    // The subscribed handlers hold this pointer, so they are removed before anything they use is
    // deleted.
    for (std::uint32_t id : kDlgCharHeadMessages) DataLayer_Instance().Unsubscribe(id, this);
    // LoadMenus stores the menus in these members and the dialog owns them. One that was never
    // loaded is null, which delete accepts.
    delete m_pMenuTeam;
    delete m_pMenuGF;
    delete m_pMenuPkMode;
    // A newer portrait may already have registered itself, and its pointer must survive the end of
    // this one.
    if (g_pDlgCharHead == this) g_pDlgCharHead = nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Loading

bool DlgCharHead::LoadMenus() {
    // One menu to load: the address of the member that receives it, its file, the name printed
    // when loading fails, and the handler for its item events.
    struct MenuRow {
        CHUDMenu** menu;
        const char* file;
        const char* member;
        void (DlgCharHead::*handler)(CHUDEventArgs*);
    };
    const MenuRow rows[] = {
        {&m_pMenuTeam, "MenuChar_Head.xml", "m_pMenuTeam", &DlgCharHead::OnTeamMenuEvent},
        {&m_pMenuGF, "MenuHeadGF.xml", "m_pMenuGF", &DlgCharHead::OnFollowerMenuEvent},
        {&m_pMenuPkMode, "MenuPkMode.xml", "m_pMenuPkMode", &DlgCharHead::OnPkMenuEvent},
    };
    for (const MenuRow& row : rows) {
        // Loads only into an empty member, so a menu left by an earlier attempt is reused and not
        // overwritten and lost.
        if (!*row.menu) *row.menu = CHUDWidgetFactory_Instance().LoadMenu(row.file);
        if (!*row.menu) {
            CHUDManager_Instance().ConsolePrint(
                platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", row.member, kLayoutFile, __LINE__)
                    .c_str());
            // Menus loaded before the failing one stay in their members, and the destructor frees
            // them.
            return false;
        }
        (*row.menu)->BindNativeEvent(this, HUDEvent::MenuItem, row.handler);
    }
    // Item 0 of these two menus is a heading: PopupTeamMenu writes the player's name into it and
    // RefreshFollower the follower's name. It is disabled so that it cannot be chosen. The PK menu
    // has no such heading and keeps its first item enabled.
    for (CHUDMenu* menu : {m_pMenuTeam, m_pMenuGF})
        if (CHUDMenuItem* first = menu->GetItem(0)) menu->EnableItem(first, 0);
    return true;
}

// The names must match the controls in the layout file. OnInitDialog takes a true result as leave
// to use the m_ui pointers without testing them.
bool DlgCharHead::BindControls() {
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, m_ui.m_pPicHair, "DlgChar_Head_PicHair", kLayoutFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, m_ui.m_pPicFace, "DlgChar_Head_Pic_Face", kLayoutFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, m_ui.m_pPicProfession, "DlgChar_Head_Picture_Profession", kLayoutFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, m_ui.m_pPicTeam, "DlgChar_Head_Picture_Team", kLayoutFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblTeamNum, "DlgChar_Head_TeamNum", kLayoutFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, m_ui.m_pPicTeamCaptain, "DlgChar_Head_Picture_Captain", kLayoutFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDProgressBar, m_ui.m_pProgessBarHP, "DlgChar_Head_Hp", kLayoutFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDProgressBar, m_ui.m_pProgessBarMP, "DlgChar_Head_Mp", kLayoutFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblHP, "DlgChar_Head_Value_Hp", kLayoutFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblMP, "DlgChar_Head_Value_Mp", kLayoutFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblLevel, "DlgChar_Head_LblLevel", kLayoutFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblName, "DlgChar_Head_LblName", kLayoutFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDCheckBox, m_ui.m_pCbxShowValue, "DlgChar_Head_CheckBox_HpMp_Value", kLayoutFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pHpMpBackGround, "DlgChar_Head_Frame_HpMp_Background", kLayoutFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pHpMpBackGroundRight, "DlgChar_Head_Picture_HpMp_BgRight", kLayoutFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pPnlPet, "DlgChar_Head_Pet", kLayoutFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, m_ui.m_PicPetHead, "DlgChar_Head_Pet_Head", kLayoutFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, m_ui.m_PicPetClass, "DlgChar_Head_Pet_Level", kLayoutFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDProgressBar, m_ui.m_pProgessBarPetHP, "DlgChar_Head_Pet_Hp", kLayoutFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pPetLevel, "DlgChar_Head_Pet_Label_GradeValue", kLayoutFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnPkMode, "DlgChar_Head_BtnPkMode", kLayoutFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDModelPicture, m_ui.m_pMpic, "DlgChar_Head_Mpic", kLayoutFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, m_ui.m_pPicPVPSprShowBox, "DlgChar_Head_PicPVPSprShowBox", kLayoutFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDProgressBar, m_ui.m_pPbrHUD, "DlgChar_Head_PbrPlayerHUD", kLayoutFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDProgressBar, m_ui.m_pPbrNpcHud, "DlgChar_Head_PbrNpcHud", kLayoutFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, m_ui.m_pPicAmort, "DlgChar_Head_PicSpr", kLayoutFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, m_ui.m_pPicPvpRule, "DlgChar_Head_PicPvpRule", kLayoutFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnPhoneMail, "DlgChar_Head_Validate", kLayoutFile);
    return true;
}

// The order matters: menus and controls must exist before events are bound to them. A result of 0
// reports that one of the two steps failed, and then no control event has been connected.
int DlgCharHead::OnInitDialog() {
    if (!LoadMenus() || !BindControls()) return 0;
    m_ui.m_pCbxShowValue->BindNativeEvent(this, HUDEvent::Checked, &DlgCharHead::OnShowValueChecked);
    m_ui.m_PicPetClass->BindNativeEvent(this, HUDEvent::Click, &DlgCharHead::OnPetLevelClick);
    m_ui.m_PicPetClass->BindNativeEvent(this, HUDEvent::RightReleased, &DlgCharHead::OnPetLevelRightUp);
    m_ui.m_pBtnPkMode->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgCharHead::OnPkButtonDown);
    m_ui.m_pMpic->BindNativeEvent(this, HUDEvent::Click, &DlgCharHead::OnModelClick);
    m_ui.m_pMpic->BindNativeEvent(this, HUDEvent::RightReleased, &DlgCharHead::OnModelRightUp);
    m_ui.m_pBtnPhoneMail->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgCharHead::OnPhoneMailDown);

    m_ui.m_pPicTeamCaptain->Show(0);
    m_ui.m_pPicPVPSprShowBox->SetSprite(kPvpSprite);
    // The picture control itself stays shown from here on; RefreshLowHp switches only its sprite
    // on and off.
    m_ui.m_pPicAmort->Show(1);
    m_ui.m_pPicAmort->SetSprite(kLowHpSprite);
    m_ui.m_pPicAmort->ShowSprite(0);
    // Both stay hidden until data calls for them: the rule picture when the player record's state
    // is 1, the mail button when kMsgAccountProof carries a set bit.
    m_ui.m_pPicPvpRule->Show(0);
    m_ui.m_pBtnPhoneMail->Show(0);
    return 1;
}

// ---------------------------------------------------------------------------------------------------
// Queries for other parts

void DlgCharHead::ShowHpMpValues(bool show) {
    const int flag = show ? 1 : 0;
    // The list needs one common element type, so the two labels are cast to their window base
    // class; the two backgrounds already have that type.
    for (CHUDWindow* w : {static_cast<CHUDWindow*>(m_ui.m_pLblHP), static_cast<CHUDWindow*>(m_ui.m_pLblMP),
                          m_ui.m_pHpMpBackGround, m_ui.m_pHpMpBackGroundRight})
        if (w) w->Show(flag);
}

// True only when the counter can be read and is not zero. A missing g_pMiscSpec or an unknown
// counter therefore means that no confirmation is needed.
bool DlgCharHead::NeedPkConfirm() {
    std::int32_t value = 0;
    return g_pMiscSpec && g_pMiscSpec->GetCounter(kCounterPkConfirm, value) && value != 0;
}

namespace {
// The size is that of the whole bar, while the position and the fill size describe its fill area.
// Without a bar the three outputs are left untouched, so callers must look at the result before
// using them.
bool BarGeometry(const CHUDProgressBar* bar, HUD_SIZE& size, HUD_POSITION& pos, HUD_SIZE& fill) {
    if (!bar) return false;
    size = bar->GetSize();
    const HUD_RECT& area = bar->GetFillArea();
    pos = area.pos;
    fill = area.size;
    return true;
}
} // namespace

bool DlgCharHead::GetPlayerHudBarGeometry(HUD_SIZE& size, HUD_POSITION& pos, HUD_SIZE& fill) const {
    return BarGeometry(m_ui.m_pPbrHUD, size, pos, fill);
}

bool DlgCharHead::GetNpcHudBarGeometry(HUD_SIZE& size, HUD_POSITION& pos, HUD_SIZE& fill) const {
    return BarGeometry(m_ui.m_pPbrNpcHud, size, pos, fill);
}

// ---------------------------------------------------------------------------------------------------
// Messages

int DlgCharHead::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    // Login is tested ahead of the switch; when its data is refused, nothing in the portrait
    // changes. This exit returns 1 just as the normal path does, so the result does not tell the
    // two apart.
    if (messageId == kMsgLogin && RefuseCutIntake(messageId, "DlgCharHead")) return 1;
    switch (messageId) {
    case kMsgLogin:
        if (m_ui.m_pBtnPhoneMail) m_ui.m_pBtnPhoneMail->Show(0);
        break;
    case kMsgLogout:
        if (m_ui.m_pPnlPet) m_ui.m_pPnlPet->Show(0);
        // Forgets the last result, so that the next login counts as not validated until
        // kMsgAccountProof sets it again.
        validation_ = 0;
        break;
    case kMsgPvpConfirmNotice:
        OnPvpConfirm();
        break;
    case kMsgPvpConfirmResponse:
        LeaveRule(kPvpRule);
        break;
    case kMsgHangUpResponse:
        OnHangUpResponse(reader);
        break;
    case kMsgCharData:
        if (RefuseCutIntake(messageId, "DlgCharHead")) break;
        Refresh();
        break;
    case kMsgGfCreate:
        if (RefuseCutIntake(messageId, "DlgCharHead")) break;
        // The follower panel is shown only here. An update refreshes its contents but does not
        // bring a hidden panel back.
        if (m_ui.m_pPnlPet) m_ui.m_pPnlPet->Show(1);
        RefreshFollower();
        break;
    case kMsgGfUpdate:
        RefreshFollower();
        break;
    case kMsgGfDelete:
        if (m_ui.m_pPnlPet) m_ui.m_pPnlPet->Show(0);
        break;
    case kMsgDistributeMode:
        OnDistributeMode(reader);
        break;
    case kMsgPlayerDead:
    case kMsgPlayerDamage:
        CheckRule(302);
        CheckRule(303);
        break;
    case kMsgGuiServerPlayer: {
        if (!reader) break;
        // The object is taken first and the message tested afterwards, because a missing field
        // shows up only once it has been read. The model reaches the picture only if that test
        // passes.
        const engine::HOBJECT model = reader->TakeObject();
        if (!RefuseCutMessage(*reader, messageId, "DlgCharHead") && m_ui.m_pMpic) m_ui.m_pMpic->SetModel(model, true);
        break;
    }
    case kMsgPkSwitchResult:
        OnPkSwitchResult(reader);
        break;
    // These messages switch only the low-health sprite. The numbers and bars follow in Refresh,
    // which kMsgCharData triggers.
    case kMsgHpChanged:
    case kMsgHpChanged2:
    case kMsgCharDataInit:
        RefreshLowHp();
        break;
    case kMsgPvpRule:
        OnPvpRuleNotice();
        break;
    case kMsgAccountProof: {
        if (!reader) break;
        // Held in a local until the message has passed the cut test, so a refused message leaves
        // the stored validation_ as it was. The flag is a single bit, and it shows or hides the
        // mail dialog together with its button.
        const auto validation = static_cast<std::int32_t>(reader->TakeBits(1));
        if (RefuseCutMessage(*reader, messageId, "DlgCharHead")) break;
        validation_ = validation;
        const int flag = validation_ ? 1 : 0;
        if (m_ui.m_pBtnPhoneMail) m_ui.m_pBtnPhoneMail->Show(flag);
        if (g_pDlgMobileTelephoneMail) g_pDlgMobileTelephoneMail->Show(flag);
        break;
    }
    default:
        break;
    }
    return 1;
}

// Rebuilds the character part of the portrait from the player record, not from the message that
// triggered it. Without a record everything stays as last shown.
void DlgCharHead::Refresh() {
    const PlayerRecord* local = LocalRecord();
    if (!local) return;
    const std::int32_t hp = local->Attr(PlayerRecord::kHp);
    const std::int32_t maxHp = local->Attr(PlayerRecord::kMaxHp);
    const std::int32_t mp = local->Attr(PlayerRecord::kMp);
    const std::int32_t maxMp = local->Attr(PlayerRecord::kMaxMp);
    if (m_ui.m_pLblHP) m_ui.m_pLblHP->SetCaption(Ratio(hp, maxHp));
    FillBar(m_ui.m_pProgessBarHP, hp, maxHp);
    if (m_ui.m_pLblMP) m_ui.m_pLblMP->SetCaption(Ratio(mp, maxMp));
    FillBar(m_ui.m_pProgessBarMP, mp, maxMp);

    if (m_ui.m_pPicPVPSprShowBox) m_ui.m_pPicPVPSprShowBox->ShowSprite(local->Attr(PlayerRecord::kPvpMarker) == 1);

    const std::int32_t profession = local->Attr(PlayerRecord::kProfession);
    if (m_ui.m_pPicProfession) {
        // Picture id 0 means there is none for this profession, and the former picture stays. The
        // tooltip is set in either case.
        if (const std::int32_t style = GetProfessionPictureId(profession)) SetPictureStyle(m_ui.m_pPicProfession, style);
        m_ui.m_pPicProfession->SetTips(GetProfessionName(profession));
    }

    RefreshPkButton(local->Attr(PlayerRecord::kPkMode));

    if (m_ui.m_pLblName) {
        m_ui.m_pLblName->SetCaptionUTF8(local->name.c_str());
        // The layout's font is read once, before ApplyPlayerNameStyle first replaces it. Read
        // later, it could be the special name font: after a refresh with a PK value of 600, one
        // with 100 would have no way back to the original. A flag records this instead of a null
        // test, so a null font also counts as taken.
        if (!defaultNameFontTaken_) {
            defaultNameFont_ = m_ui.m_pLblName->GetFontStyle();
            defaultNameFontTaken_ = true;
        }
        ApplyPlayerNameStyle(m_ui.m_pLblName, local->Attr(PlayerRecord::kStateFlags), local->Attr(PlayerRecord::kSin),
                             defaultNameFont_);
    }

    if (g_pDataTemplate) {
        const std::int32_t sex = local->Attr(PlayerRecord::kSex);
        SetPictureStyle(m_ui.m_pPicFace, g_pDataTemplate->GetPortraitImageId(
                                             sex, profession, local->Attr(PlayerRecord::kFaceNumber)));
        SetPictureStyle(m_ui.m_pPicHair, g_pDataTemplate->GetPortraitFrameImageId(
                                             sex, profession, local->Attr(PlayerRecord::kHairNumber)));
    }

    if (m_ui.m_pLblLevel) m_ui.m_pLblLevel->SetCaption(platform::FormatWide(L"%d", local->Level()));
    if (m_ui.m_pPicPvpRule) m_ui.m_pPicPvpRule->Show(local->Attr(PlayerRecord::kPvpRuleState) == 1);
    // The layout keeps the portrait hidden until the first character data fills it.
    if (!IsVisible()) Show(1);
}

// Modes run from 0 to 3, and another value leaves the button as it is. Refresh passes the mode
// from the record and OnPkSwitchResult the one just confirmed, so the button need not wait for the
// next character data.
void DlgCharHead::RefreshPkButton(std::int32_t mode) {
    if (!m_ui.m_pBtnPkMode || mode < 0 || mode > 3) return;
    const CHUDString name = GetPkModeName(mode);
    m_ui.m_pBtnPkMode->SetCaption(name);
    std::wstring tip;
    FormatTextW(tip, GetHUDString("IDS_CHARHEAD_PKMODE_FMT"), name);
    m_ui.m_pBtnPkMode->SetTips(tip);
}

void DlgCharHead::RefreshLowHp() {
    const PlayerRecord* local = LocalRecord();
    if (!local || !m_ui.m_pPicAmort) return;
    const std::int32_t maxHp = local->Attr(PlayerRecord::kMaxHp);
    // The limit of a quarter is inclusive: 250 of 1000 is low, 251 is not. The cast to double is
    // needed, since integer division would turn 999 / 1000 into 0 and count as low. A maximum of
    // 0, as before data has arrived, is treated as not low and is never divided by.
    const bool low = maxHp != 0 && static_cast<double>(local->Attr(PlayerRecord::kHp)) / maxHp <= 0.25;
    m_ui.m_pPicAmort->ShowSprite(low ? 1 : 0);
}

void DlgCharHead::OnPvpRuleNotice() {
    const PlayerRecord* local = LocalRecord();
    // The state comes from the record and not from the message, so the record must already hold
    // the new value when this runs. A missing record counts as off.
    const bool on = local && local->Attr(PlayerRecord::kPvpRuleState) == 1;
    PromptService_Instance().ShowErrorMessage(on ? 19561 : 19562);
    if (m_ui.m_pPicPvpRule) m_ui.m_pPicPvpRule->Show(on ? 1 : 0);
}

// ---------------------------------------------------------------------------------------------------
// PvP confirmation

void DlgCharHead::OnPvpConfirm() {
    // The character is halted before the question opens, so it does not walk on while the player
    // decides.
    PlayerMgr_Instance().StopMoving();
    CHUDDesktop* screen = CHUDInput_Instance().FindScreen(2);
    pvpBox_ = TZorMessageBox_Confirm(this, &DlgCharHead::OnPvpAnswerYes, &DlgCharHead::OnPvpAnswerNo, CHUDString(),
                                     GetHUDString("IDS_PVP_CONFIRM"), screen);
    // The box can close without an answer; the callback then drops the pointer, so pvpBox_ does
    // not outlive the box.
    if (pvpBox_) pvpBox_->SetCloseCallback(this, &DlgCharHead::OnPvpBoxClosed);
}

void DlgCharHead::OnPvpBoxClosed(TZorMessageBox* box) {
    // The box that closes may be an older one. The comparison keeps it from clearing the pointer
    // to a newer question.
    if (box == pvpBox_) pvpBox_ = nullptr;
}

// Both answers come through here, 2 for yes and 0 for no, sent as 8 bits. The pointer is cleared
// first because the answered box is finished, and OnPvpBoxClosed then finds nothing left to clear.
void DlgCharHead::SendPvpAnswer(std::uint32_t answer) {
    pvpBox_ = nullptr;
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgPvpConfirm);
    if (message) {
        message->PutBits(answer, 8);
        SendToServer(message, 0);
    }
    // The rule stays entered from the answer until kMsgPvpConfirmResponse makes OnMessage leave
    // it.
    EnterRule(kPvpRule);
}

void DlgCharHead::OnPvpAnswerYes(TZorMessageBox*) {
    SendPvpAnswer(2);
}

void DlgCharHead::OnPvpAnswerNo(TZorMessageBox*) {
    SendPvpAnswer(0);
}

// ---------------------------------------------------------------------------------------------------
// PK mode

void DlgCharHead::OnPkMenuItem(int itemId) {
    // Only asks for the change. The button keeps its caption until OnPkSwitchResult reports
    // success, so a refused switch needs no undoing.
    if (g_pPanelShortcutFunc) g_pPanelShortcutFunc->ChangePKMode(1, itemId);
}

void DlgCharHead::OnPkSwitchResult(engine::MessageReader* reader) {
    // The result comes before the mode in the message, and both are read before the cut test.
    // Result 0 carries the new mode, 2 and 3 explain a refusal with a prompt, and other values
    // pass silently.
    const std::int32_t result = TakeInt(reader);
    const std::int32_t mode = TakeInt(reader);
    if (reader && RefuseCutMessage(*reader, kMsgPkSwitchResult, "DlgCharHead")) return;
    switch (result) {
    case 0: {
        if (mode < 0 || mode > 3) return;
        RefreshPkButton(mode);
        std::string name;
        WideToString(GetPkModeName(mode), name, true);
        PromptService_Instance().ShowPrompt("%s", name);
        break;
    }
    case 2:
        PromptService_Instance().ShowPromptByKey("IDS_DLG_SHORTCUT_PKMODE_AREA");
        break;
    case 3:
        PromptService_Instance().ShowPromptByKey("IDS_DLG_SHORTCUT_PKMODE_SERVER_CONTROL");
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------------
// Team

void DlgCharHead::RefreshTeam() {
    // The captain mark and the number are cleared first, so that the early returns below leave
    // nothing of a former team on show.
    if (m_ui.m_pPicTeamCaptain) m_ui.m_pPicTeamCaptain->Show(0);
    if (m_ui.m_pLblTeamNum) m_ui.m_pLblTeamNum->SetCaption(CHUDString());
    if (!LocalRecord() || !g_pTeamManage) return;
    // The team size does not count the local player, hence the 1 added. A size of 3 gives n = 4
    // and the string key IDS_NUM_4. A size of 0 gives n = 1, which is below 2: the number stays
    // empty and the model loses its team tooltip.
    const int n = g_pTeamManage->GetTeamSize() + 1;
    if (m_ui.m_pLblTeamNum) m_ui.m_pLblTeamNum->SetTipsText(ShowTeamCountHint(n), 1);
    if (g_pTeamManage->IsTeamLeader() && m_ui.m_pPicTeamCaptain) m_ui.m_pPicTeamCaptain->Show(1);
    if (n < 2) {
        if (m_ui.m_pMpic) m_ui.m_pMpic->SetTipsText(nullptr, 1);
        return;
    }
    if (m_ui.m_pLblTeamNum) m_ui.m_pLblTeamNum->SetCaption(GetHUDStringA(platform::FormatNarrow("IDS_NUM_%d", n)));
    if (m_ui.m_pMpic) m_ui.m_pMpic->SetTips(GetHUDString("IDS_CHARHEAD_TEAM_HINT"));
}

// Dismissing and free joining are offered to the leader only. This runs before each popup and
// again on a distribute-mode message, so the items follow a change of leader.
void DlgCharHead::ApplyLeaderItems() {
    if (!m_pMenuTeam) return;
    const int leader = IsLeader() ? 1 : 0;
    m_pMenuTeam->ShowItemByID(kTeamDismiss, leader);
    m_pMenuTeam->ShowItemByID(kTeamFreeJoin, leader);
}

void DlgCharHead::PopupTeamMenu(const HUD_POSITION& at) {
    if (!g_pTeamManage || !g_pTeamManage->IsInTeam() || !m_pMenuTeam) return;
    // Items and captions are set right before the popup, so the menu shows the present leader,
    // name and free-join state and not those of its last opening.
    ApplyLeaderItems();
    if (CHUDMenuItem* first = m_pMenuTeam->GetItem(0))
        m_pMenuTeam->SetItemCaption(first, m_ui.m_pLblName ? m_ui.m_pLblName->GetCaption() : CHUDString());
    if (CHUDMenuItem* freeJoin = m_pMenuTeam->FindItemByID(kTeamFreeJoin))
        m_pMenuTeam->SetItemCaption(freeJoin, GetHUDString(g_pTeamManage->IsFreeJoinOpen()
                                                               ? "IDS_MENU_CHAR_HEAD_FREEJOIN_OPENING"
                                                               : "IDS_MENU_CHAR_HEAD_FREEJOIN_CLOSED"));
    m_pMenuTeam->PopupAt(at, m_ui.m_pMpic);
}

void DlgCharHead::OnTeamMenuItem(int itemId) {
    const std::string own = OwnName();
    switch (itemId) {
    case kTeamDismiss:
        // Asked again although the item is hidden from other members, because leadership can pass
        // on while the menu is open.
        if (!IsLeader()) {
            PromptService_Instance().ShowErrorMessage(kErrorNotLeader);
            return;
        }
        if (HUDAskConsent(GetHUDString("IDS_TEAM_DISMISS"), CHUDString(), CHUDMessageBox::kYes | CHUDMessageBox::kNo))
            RequestSocietyAction(6, OwnName(), 0, std::string());
        break;
    case kTeamLeave:
        if (HUDAskConsent(GetHUDString("IDS_TEAM_LEAVE"), CHUDString(), CHUDMessageBox::kYes | CHUDMessageBox::kNo))
            RequestSocietyAction(5, OwnName(), 0, std::string());
        break;
    case kTeamFreeJoin:
        // Sends the opposite of the present state: 0 when free joining is open, 1 when it is
        // closed or no team data exists. PopupTeamMenu reads the state anew for the caption next
        // time.
        RequestSocietyAction(10, std::string(), g_pTeamManage && g_pTeamManage->IsFreeJoinOpen() ? 0 : 1,
                             std::string());
        break;
    case kTeamFreePick:
    case kTeamRandom:
    case kTeamDemand:
        if (!IsLeader()) {
            PromptService_Instance().ShowErrorMessage(kErrorNotLeader);
            return;
        }
        // The mode is the distance from the first id, so the three ids must be consecutive and in
        // this order: free pick gives 0, random 1, demand 2. The captions in OnDistributeMode use
        // the same numbering.
        RequestSocietyAction(9, own, itemId - kTeamFreePick, std::string());
        break;
    default:
        break;
    }
}

void DlgCharHead::OnDistributeMode(engine::MessageReader* reader) {
    const std::int32_t mode = TakeInt(reader);
    const std::int32_t previous = TakeInt(reader);
    if (reader && RefuseCutMessage(*reader, kMsgDistributeMode, "DlgCharHead")) return;
    distributeMode_ = mode;
    ApplyLeaderItems();
    static const char* const captions[] = {"IDS_MENU_TEAM_FREE_PICK", "IDS_MENU_TEAM_RAND_DIST",
                                           "IDS_MENU_TEAM_DEMAND_DIST"};
    // Guards the index into the three captions. The mode has already been stored by then, and the
    // leader items refreshed.
    if (mode < 0 || mode > 2) return;
    if (m_pMenuTeam)
        if (CHUDMenuItem* item = m_pMenuTeam->FindItemByID(1)) m_pMenuTeam->SetItemCaption(item, GetHUDString(captions[mode]));
    // The prompt number follows the mode, so mode 2 gives 642. A message that repeats the previous
    // mode sets the caption again without prompting.
    if (previous != mode) PromptService_Instance().ShowErrorMessage(640 + mode);
}

// ---------------------------------------------------------------------------------------------------
// Follower

void DlgCharHead::RefreshFollower() {
    if (!g_pMiscSpec || !g_pServerObjectMgr || !g_pDataTemplate) return;
    // The follower is looked up in steps, from its id to its world record to its creature
    // template. If one step finds nothing, the panel keeps what it last showed.
    const WorldObjectRecord* follower = g_pServerObjectMgr->GetWorldObject(g_pMiscSpec->GetFollowTargetId());
    if (!follower) return;
    const CreatureTemplate* creature = g_pDataTemplate->GetCreatureTemplate(follower->templateId);
    if (!creature) return;
    FillBar(m_ui.m_pProgessBarPetHP, follower->hp, follower->maxHp);
    const PlayerRecord* local = LocalRecord();
    // The follower's level is the player's own, limited by the creature's cap. With a cap of 50, a
    // level 30 player sees 30 and a level 60 player sees 50.
    const std::int32_t level = std::min(local ? local->Level() : 0, creature->levelCap);
    if (m_ui.m_pPetLevel) m_ui.m_pPetLevel->SetCaption(platform::FormatWide(L"%d", level));
    if (m_ui.m_PicPetHead) {
        const CHUDBGStyle* style = CHUDRes_Instance().GetBGStyle(creature->headPicture);
        m_ui.m_PicPetHead->SetBGStyle(style ? style : CHUDRes_Instance().GetBGStyle(kFollowerHeadFallback));
    }
    CHUDString name;
    StringToWide(follower->name, name, true);
    if (m_pMenuGF)
        if (CHUDMenuItem* first = m_pMenuGF->GetItem(0)) m_pMenuGF->SetItemCaption(first, name);
    if (m_ui.m_PicPetClass) m_ui.m_PicPetClass->SetTips(name);
}

void DlgCharHead::OnFollowerMenuItem(int itemId) {
    if (itemId != kFollowerDismissItem) return;
    if (!HUDAskConsent(GetHUDString("IDS_GF_DISMISS"), CHUDString(), CHUDMessageBox::kYes | CHUDMessageBox::kNo))
        return;
    // Reached only after the player agreed. The shortcut bar carries out the dismissal, and the
    // panel here is hidden when kMsgGfDelete arrives.
    if (g_pDlgPetShortcutBar) g_pDlgPetShortcutBar->Dismiss();
}

// ---------------------------------------------------------------------------------------------------
// Hang-up

void DlgCharHead::OnHangUpResponse(engine::MessageReader* reader) {
    if (!reader) return;
    char guid[kHangUpGuidBytes] = {};
    reader->TakeText(guid, sizeof guid);
    // Makes sure the text ends inside the buffer even if it filled all 72 bytes, since it is used
    // as a C string in the lookup below.
    guid[sizeof guid - 1] = '\0';
    const std::int32_t result = TakeInt(reader);
    if (RefuseCutMessage(*reader, kMsgHangUpResponse, "DlgCharHead")) return;
    // Any complete answer ends the current run, even if its item is no longer in the bag. Only
    // result 1 starts a new one below.
    AutoHangUp::Stop();
    const ItemInstanceRecord* item = FindBagItemByGuid(guid);
    if (!item) return;
    if (result == 1) {
        // Dividing by 1000 brings the server time to the unit of hangUpSeconds: 90500 becomes 90,
        // and the remainder is dropped. Without g_pSystemInfoSpec the start time is 0.
        const std::int64_t now = g_pSystemInfoSpec ? g_pSystemInfoSpec->GetServerTime() / 1000 : 0;
        AutoHangUp::Start(item->guid, now, static_cast<std::int64_t>(item->hangUpSeconds));
    } else if (result == kHangUpShowMap && g_pDataTemplate) {
        const ItemTemplate* templ = g_pDataTemplate->GetItemTemplate(item->templateId);
        const LocationTemplate* place = templ ? g_pDataTemplate->GetLocationTemplate(templ->k2) : nullptr;
        if (place) {
            const MapTemplate* map = g_pDataTemplate->GetMapTemplate(GetNpcMapForPlayer(place));
            if (map) MapManager::Instance().ShowBigMap(true, map);
            engine::LTVector point;
            // The map is opened first and marked second. If no standing point can be picked, the
            // map still opens, just without a mark.
            if (PickStandPoint(*place, point)) MapManager::Instance().MarkHangUpPoint(point);
        }
    }
    // Shows the slot's tooltip after the run has been started or stopped. This happens for every
    // result, provided the item was found.
    if (g_pDlgPackage)
        if (HUDSlot* slot = g_pDlgPackage->FindSlotByIndex(item->slot)) slot->ShowTooltip();
}

// ---------------------------------------------------------------------------------------------------
// Control events

void DlgCharHead::OnShowValueChecked(CHUDEventArgs*) {
    ShowHpMpValues(m_ui.m_pCbxShowValue && m_ui.m_pCbxShowValue->GetCheck());
}

void DlgCharHead::OnPetLevelClick(CHUDEventArgs*) {
    if (!g_pMiscSpec || !g_pWorldObjectMgr) return;
    // The follower's id must be turned into an engine object first. A follower with no object in
    // the world at the moment gives the null object, and no request is sent.
    const engine::HOBJECT object = g_pWorldObjectMgr->GetObjectById(g_pMiscSpec->GetFollowTargetId());
    if (object != engine::kNullObject) SendTargetRequest(object, 2);
}

void DlgCharHead::OnPetLevelRightUp(CHUDEventArgs*) {
    if (m_pMenuGF) m_pMenuGF->PopupAt(HUDGetCursorPos(), m_ui.m_PicPetClass);
}

void DlgCharHead::OnPkButtonDown(CHUDEventArgs*) {
    if (!m_pMenuPkMode || !m_ui.m_pBtnPkMode) return;
    const HUD_POSITION at = m_ui.m_pBtnPkMode->GetScreenPos();
    // Opens the menu directly below the button: with its top at y = 40 and a height of 20, the
    // menu starts at y = 60.
    m_pMenuPkMode->PopupAt(HUD_POSITION(at.x, at.y + m_ui.m_pBtnPkMode->GetSize().height), m_ui.m_pBtnPkMode);
}

void DlgCharHead::OnModelClick(CHUDEventArgs*) {
    if (!g_pLTClient) return;
    const engine::HOBJECT object = g_pLTClient->GetLocalPlayerObject();
    if (object != engine::kNullObject) SendTargetRequest(object, 2);
}

void DlgCharHead::OnModelRightUp(CHUDEventArgs*) {
    PopupTeamMenu(HUDGetCursorPos());
}

void DlgCharHead::OnPhoneMailDown(CHUDEventArgs*) {
    if (g_pDlgMobileTelephoneMail) g_pDlgMobileTelephoneMail->Show(g_pDlgMobileTelephoneMail->IsVisible() ? 0 : 1);
}

void DlgCharHead::OnTeamMenuEvent(CHUDEventArgs* args) {
    // The cast gives null for null arguments or another event type, and such events are ignored.
    // The follower and PK handlers below filter in the same way.
    if (auto* menu = dynamic_cast<CHUDMenuEventArgs*>(args)) OnTeamMenuItem(menu->itemId);
}

void DlgCharHead::OnFollowerMenuEvent(CHUDEventArgs* args) {
    if (auto* menu = dynamic_cast<CHUDMenuEventArgs*>(args)) OnFollowerMenuItem(menu->itemId);
}

void DlgCharHead::OnPkMenuEvent(CHUDEventArgs* args) {
    if (auto* menu = dynamic_cast<CHUDMenuEventArgs*>(args)) OnPkMenuItem(menu->itemId);
}
