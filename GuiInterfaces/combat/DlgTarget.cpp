/*
 * Shows the selected target's name, level, health, picture and buffs, and opens a menu of actions
 * on another player's name. A selection message runs SetTarget, which drops the former target,
 * looks up the new record and fills the window as a creature or as a player. After that Update
 * keeps the values current through UpdateFrame, which also hides the window once the target is
 * gone. At most one of creature_ and player_ is set, and targetId_ is the key both are looked up
 * by. Messages are subscribed in the constructor, before OnInitDialog binds the controls, so the
 * handlers can meet null controls.
 */
#include "GuiInterfaces/combat/DlgTarget.h"

#include <algorithm>

#include "GuiInterfaces/character/DlgCharHead.h"
#include "GuiInterfaces/combat/PanelTargetBtn.h"
#include "GuiInterfaces/combat/PanelTargetBuff.h"
#include "GuiInterfaces/combat/PanelTargetSkin.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/players/DlgPlayerView.h"
#include "game/slots/HUDSlot.h"
#include "datalayer/CBuffSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGangSpec.h"
#include "datalayer/CNpcSpec.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CreatureTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/GangAppointTemplate.h"
#include "datalayer/GangRecord.h"
#include "datalayer/ObjectTemplateRecord.h"
#include "datalayer/PlayerRecord.h"
#include "datalayer/WorldObjectRecord.h"
#include "engine/LTMessage.h"
#include "game/hints/HintText.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "game/common/CreatePanelFromLayout.h"
#include "game/common/SharedChecks.h"
#include "game/common/SharedRequests.h"
#include "game/common/utlFormat.h"
#include "GuiInterfaces/guides/ReportGuideEvent.h"
#include "game/screens/CHUDModelPicture.h"
#include "GuiInterfaces/screens/HeadGUIMgr.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDResIDTable.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/Encoding.h"
#include "platform/Format.h"
#include "scene/PlayerMgr.h"
#include "scene/TargetRequest.h"
#include "scene/WorldObjectMgr.h"
#include "scene/WorldObjectTests.h"
#include "services/text/FormatText.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"

DlgTarget* g_pDlgTarget = nullptr;

namespace {

constexpr const char* kSource = "GuiInterfaces\\DlgTarget";
constexpr std::uint32_t kMsgObjectSelected = 118; // INLMSG_OBJECT_SELECTD
constexpr std::uint32_t kMsgGuiTarget = 493;      // INLMSG_S2C_GUI_TARGET
// The constructor subscribes and the destructor unsubscribes by walking this one table, so an id
// added here is covered on both sides. It also needs a case in OnMessage.
constexpr std::uint32_t kDlgTargetMessages[] = {kMsgLogin, kMsgLogout, kMsgGotoMap, kMsgObjectSelected, kMsgBuffUpdate,
                                       kMsgGuiTarget};

// Object kinds of the world object record.
constexpr std::uint8_t kKindNormal = 3, kKindElite = 4, kKindBoss = 5, kKindOwned = 6, kKindGangBuilding = 17;
// Effect kinds that end targeting.
constexpr std::int32_t kUntargetableKinds[] = {114, 9};
constexpr int kGuideCreatureSelected = 25;
constexpr int kGuideSceneObjectSelected = 28;

// The society action codes of the buttons and the menu.
constexpr std::int32_t kActionTeam = 1, kActionFriend = 257, kActionBlacklist = 259, kActionGangInvite = 515,
                       kActionGangApply = 516, kActionRevenge = 1617;

bool IsLocalPlayerId(std::uint64_t id) {
    // Id 0 means no target and is ruled out first, so it cannot match a local player id that is
    // itself still 0.
    return g_pServerObjectMgr && id != 0 && id == g_pServerObjectMgr->GetLocalPlayerId();
}

// The engine object of the id: the local player's own, or the listed world object.
engine::HOBJECT TargetObject(std::uint64_t id) {
    if (id == 0) return engine::kNullObject;
    if (IsLocalPlayerId(id)) return PlayerMgr_Instance().GetPlayerObject();
    return g_pWorldObjectMgr ? g_pWorldObjectMgr->GetObjectById(id) : engine::kNullObject;
}

std::wstring LevelText(std::int32_t level) {
    return platform::FormatWide(L"%d", level);
}

const CHUDSplitStyle* SplitStyle(int id) {
    return CHUDRes_Instance().GetSplitStyle(id);
}

} // namespace

DlgTarget::DlgTarget() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgTarget = this;
    for (std::uint32_t id : kDlgTargetMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgTarget::OnMessage));
}

DlgTarget::~DlgTarget() {
    for (std::uint32_t id : kDlgTargetMessages) DataLayer_Instance().Unsubscribe(id, this);
    // The desktop may still hold the menu as a popup, so it is taken off there before the delete.
    // The other order would leave the desktop with a dangling pointer.
    if (m_pMenuSameCamp)
        if (CHUDDesktop* desktop = GetDesktop()) desktop->RemovePopup(m_pMenuSameCamp);
    delete m_pMenuSameCamp;
    // The test keeps a later instance's registration intact if this one is destroyed after it.
    if (g_pDlgTarget == this) g_pDlgTarget = nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Loading

int DlgTarget::OnInitDialog() {
    // The dialog owns the menu and deletes it in the destructor. A second initialisation keeps the
    // loaded one instead of leaking it.
    if (!m_pMenuSameCamp) m_pMenuSameCamp = CHUDWidgetFactory_Instance().LoadMenu("MenuTargetSameCamp.xml");
    if (!m_pMenuSameCamp) {
        CHUDManager_Instance().ConsolePrint(
            platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", "m_pMenuSameCamp", kSource, __LINE__)
                .c_str());
        return 0;
    }
    m_pMenuSameCamp->BindNativeEvent(this, HUDEvent::MenuItem, &DlgTarget::OnMenuEvent);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_pLblName, "DlgTarget_Lable_Name", kSource);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_pLblLevel, "DlgTarget_Label_Grade_Value", kSource);
    ZOR_BIND_DIALOG_CONTROL(CHUDProgressBar, m_pProgessBarHP, "DlgTarget_ProgressBar", kSource);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_pPicProfessionBGMini, "DlgTarget_PicProfessionBGMini", kSource);
    ZOR_BIND_DIALOG_CONTROL(HUDSlot, m_pSltRace, "DlgTarget_Slot_Profession", kSource);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_pFrmName, "DlgTarget_Name", kSource);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_pPanel, "DlgTarget_Level", kSource);
    ZOR_BIND_DIALOG_CONTROL(CHUDModelPicture, m_pMpic, "DlgTarget_Mpic", kSource);
    // The layout's own styles are saved before a target changes them. One label and one frame
    // serve all targets, so later code needs these values to get back to the starting look.
    layoutColour_ = m_pLblName->GetColorStyle();
    layoutFont_ = m_pLblName->GetFontStyle();
    layoutFrame_ = m_pFrmName->GetSplitStyle();
    m_pLblName->BindNativeEvent(this, HUDEvent::RightReleased, &DlgTarget::OnNameRightReleased);

    struct Skin {
        PanelTargetSkin** panel;
        const char* layout;
        const char* member;
        const char* prefix;
        const char* levelPicture;
    };
    // The first column points at the member to fill, so the loop below can store each panel
    // without a branch per kind. The prefix yields control names such as DlgTarget_Boss_PicNameBG.
    // Boss and elite add a level picture and pass four names, while the normal skin passes three.
    const Skin skins[] = {
        {&m_pPanelNormal, "DlgTarget_Normal.xml", "m_pPanelNormal", "DlgTarget_Normal", nullptr},
        {&m_pPanelBoss, "DlgTarget_Boss.xml", "m_pPanelBoss", "DlgTarget_Boss", "DlgTarget_Boss_PicLevelBoss"},
        {&m_pPanelElite, "DlgTarget_Elite.xml", "m_pPanelElite", "DlgTarget_Elite", "DlgTarget_Elite_PicLevelElite"},
    };
    // The line is a parameter because __LINE__ inside the lambda would report the lambda's own
    // line for each failure. The 0 it returns is the failure result of OnInitDialog, which lets
    // callers return it directly.
    const auto failed = [](const char* member, int line) {
        CHUDManager_Instance().ConsolePrint(
            platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", member, kSource, line).c_str());
        return 0;
    };
    for (const Skin& skin : skins) {
        std::vector<std::string> pictures;
        for (const char* part : {"_PicNameBG", "_PicNameBGSide", "_PicHeadBGCover"})
            pictures.push_back(std::string(skin.prefix) + part);
        if (skin.levelPicture) pictures.push_back(skin.levelPicture);
        *skin.panel = CreatePanelFromLayout<PanelTargetSkin>(skin.layout, m_pPanel, std::move(pictures));
        if (!*skin.panel) return failed(skin.member, __LINE__);
    }
    m_pPanelBuff = CreatePanelFromLayout<PanelTargetBuff>("DlgTarget_Buff.xml", this);
    if (!m_pPanelBuff) return failed("m_pPanelBuff", __LINE__);
    m_pPanelBtn = CreatePanelFromLayout<PanelTargetBtn>("DlgTarget_Btn.xml", this);
    if (!m_pPanelBtn) return failed("m_pPanelBtn", __LINE__);
    // No target is known yet, so the window starts with the normal skin, not with whatever
    // visibility the three layouts set.
    ApplySkin(kKindNormal);
    return 1;
}

// ---------------------------------------------------------------------------------------------------
// Messages

int DlgTarget::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    // A known id answers 1 even if its reader is null or runs short, in which case the target and
    // its display stay as they were. Ids outside the table answer 0.
    switch (messageId) {
    case kMsgLogin:
        return 1;
    case kMsgLogout:
    case kMsgGotoMap:
        Reset();
        return 1;
    case kMsgObjectSelected: {
        if (!reader) return 1;
        const std::uint64_t id = reader->TakeBits64(64);
        // Overrun is tested after the read and before the id is used, because a message that is
        // too short gives no valid id.
        if (reader->Overrun()) return 1;
        SetTarget(id);
        // The head labels draw the selected object's label whatever their switches say.
        HeadGUIMgr_Instance().SetTargetObject(TargetObject(id));
        return 1;
    }
    case kMsgBuffUpdate: {
        if (!reader) return 1;
        const std::uint64_t id = reader->TakeBits64(64);
        // Buff updates also arrive for objects that are not selected, and those must not redraw
        // the panel. Id 0 is refused too, since targetId_ is 0 when nothing is selected.
        if (!reader->Overrun() && id != 0 && id == targetId_) RefreshBuffs();
        return 1;
    }
    case kMsgGuiTarget: {
        if (!reader) return 1;
        // The object has to be read before the 32 bit value, as the reader hands out the fields in
        // sequence.
        const engine::HOBJECT model = reader->TakeObject();
        const std::uint32_t value = reader->TakeBits(32);
        if (!reader->Overrun() && m_pMpic) m_pMpic->SetModel(model, value != 0);
        return 1;
    }
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------------------------------
// The target

void DlgTarget::ClearRecords() {
    // The records are looked up from the object manager, so the pointers are just dropped and
    // nothing is deleted. The target's id and name stay, which is the difference from Reset.
    creature_ = nullptr;
    player_ = nullptr;
    localPlayer_ = false;
}

void DlgTarget::Reset() {
    // Reset does not hide the window itself. With the id at 0 the next UpdateFrame finds no object
    // and hides it, and the cleared playerFlag_ already keeps the name menu from opening.
    targetId_ = 0;
    playerFlag_ = 0;
    ClearRecords();
    targetName_.clear();
    if (m_pMpic) m_pMpic->SetModel(engine::kNullObject, true);
}

void DlgTarget::SetTarget(std::uint64_t id) {
    // Resetting first means that no early return below can leave the former target's record or
    // name in place.
    Reset();
    targetId_ = id;
    const bool self = IsLocalPlayerId(id);
    const engine::HOBJECT object = TargetObject(id);
    // Id 0 and ids whose object is not present end here. The id is already stored, and the window
    // is left for UpdateFrame to hide.
    if (!object) return;
    // ShowPicture can turn these two on but not off. Without hiding them here, a target that has
    // no picture would keep the one of the target before it.
    if (m_pSltRace) m_pSltRace->Show(0);
    if (m_pPicProfessionBGMini) m_pPicProfessionBGMini->Show(0);

    // Objects of this type get no target window, just a guide event if their template record is
    // found. Both records stay null, so UpdateFrame has nothing to refresh for them.
    if (!self && IsWorldObjectType32(object)) {
        Show(0);
        const ObjectTemplateRecord* scene = g_pServerObjectMgr ? g_pServerObjectMgr->GetObjectTemplateRecord(id) : nullptr;
        if (scene) ReportGuideEvent(kGuideSceneObjectSelected, scene->npcTemplateId);
        return;
    }
    // Kind stays 0 for players and for a creature without a record. ApplySkin gives 0 the normal
    // skin, and no creature guide event is sent for it.
    std::uint8_t kind = 0;
    if (self) {
        // The manager needs no null test here, because IsLocalPlayerId answers true just when it
        // exists.
        player_ = g_pServerObjectMgr->GetLocalPlayerRecord();
        localPlayer_ = true;
        FillPlayer();
        if (m_pPanelBtn) m_pPanelBtn->Show(0);
    } else if (IsWorldObjectType4(object)) {
        creature_ = g_pServerObjectMgr ? g_pServerObjectMgr->GetWorldObject(id) : nullptr;
        if (creature_) kind = creature_->kind;
        FillCreature();
        if (m_pPanelBtn) m_pPanelBtn->Show(0);
        if (m_pPanelBuff) m_pPanelBuff->Show(1);
        if (kind == kKindNormal || kind == kKindBoss || kind == kKindElite) ReportGuideEvent(kGuideCreatureSelected, 0);
    } else if (IsWorldObjectType2(object)) {
        player_ = g_pServerObjectMgr ? g_pServerObjectMgr->GetUnitRecord(id) : nullptr;
        FillPlayer();
        if (m_pPanelBtn) m_pPanelBtn->Show(1);
        if (m_pPanelBuff) m_pPanelBuff->Show(1);
        // Set for other players alone, so PopupNameMenu refuses to open on creatures and on the
        // local player.
        playerFlag_ = 1;
    }
    ApplySkin(kind);
    // Skin and buffs are settled before Show, so the window appears with the new target's content
    // already in place.
    RefreshBuffs();
    Show(1);
}

// Exactly one skin is visible for a given kind: 4 shows elite, 5 shows boss, and other values such
// as 0, 6 or 17 fall to normal.
void DlgTarget::ApplySkin(std::uint8_t kind) {
    if (m_pPanelElite) m_pPanelElite->Show(kind == kKindElite ? 1 : 0);
    if (m_pPanelBoss) m_pPanelBoss->Show(kind == kKindBoss ? 1 : 0);
    if (m_pPanelNormal) m_pPanelNormal->Show(kind != kKindElite && kind != kKindBoss ? 1 : 0);
}

// The level comes from one of three places, tried in this order: the owner for creatures that
// follow one, the level table for gang buildings, and the creature's own record for the rest.
// Without a creature the text is empty.
std::wstring DlgTarget::CreatureLevelText() const {
    if (!creature_) return std::wstring();
    if (creature_->levelFollowsOwner) {
        std::int32_t owner = 0;
        if (g_pServerObjectMgr) {
            // The local player's record has its own getter, while other owners are looked up as
            // units. An owner that is not found leaves the level at 0.
            if (creature_->ownerId != 0 && creature_->ownerId == g_pServerObjectMgr->GetLocalPlayerId()) {
                if (const PlayerRecord* local = g_pServerObjectMgr->GetLocalPlayerRecord()) owner = local->Level();
            } else if (const PlayerRecord* unit = g_pServerObjectMgr->GetUnitRecord(creature_->ownerId)) {
                owner = unit->Level();
            }
        }
        // The cap limits the owner's level: with a cap of 40, an owner of level 45 gives 40 and
        // one of level 30 gives 30.
        return LevelText(std::min(owner, levelCap_));
    }
    if (creature_->kind == kKindGangBuilding) {
        // For this kind ownerId, cut to 32 bits, serves as the first key of the gang building
        // lookup instead of naming a player. If the building or its level row is not found, the
        // level shown is 0.
        const GangBuilding* building =
            g_pGangSpec ? g_pGangSpec->GetGangBuilding(static_cast<std::uint32_t>(creature_->ownerId), creature_->buildingId)
                        : nullptr;
        const GangBuildingLevel* row =
            building && g_pDataTemplate ? g_pDataTemplate->GetGangBuildingLevel(building->buildingId, building->level)
                                        : nullptr;
        return LevelText(row ? row->level : 0);
    }
    return LevelText(creature_->level);
}

void DlgTarget::FillCreature() {
    if (!creature_) return;
    // The names are close: creature is the static template, creature_ the live record. The
    // template may be null, and then there is no cap and no damage type picture.
    const CreatureTemplate* creature = g_pDataTemplate ? g_pDataTemplate->GetCreatureTemplate(creature_->templateId) : nullptr;
    // This has to precede the CreatureLevelText call below, which reads levelCap_. Set later, a
    // follower's level would be limited by the previous creature's cap.
    levelCap_ = creature ? creature->levelCap : 0;
    targetName_ = creature_->name;
    SetNameLevelHp(creature_->name, CreatureLevelText(), creature_->hp, creature_->maxHp);
    if (creature && creature->damageType != 0) {
        // Picture and tip share the number, so damage type 3 looks up
        // ID_DAMAGETYPE_PICTUREMINI_ID_3 and IDS_DAMAGETYPE_NAME_3.
        ShowPicture(GetHUDResID(platform::FormatNarrow("ID_DAMAGETYPE_PICTUREMINI_ID_%d", creature->damageType).c_str()),
                    GetHUDStringA(platform::FormatNarrow("IDS_DAMAGETYPE_NAME_%d", creature->damageType)));
    }
    // The style comes last because SetNameLevelHp puts the label and frame back to their defaults
    // and would undo it.
    ApplyCreatureNameStyle();
}

void DlgTarget::FillPlayer() {
    if (!player_) return;
    targetName_ = player_->name;
    const std::int32_t profession = player_->Attr(PlayerRecord::kProfession);
    // This leaves the name in the layout's colour. The styling by state flags and sin is applied
    // by the next UpdateFrame.
    SetNameLevelHp(player_->name, LevelText(player_->Level()), player_->Attr(PlayerRecord::kHp),
                   player_->Attr(PlayerRecord::kMaxHp));
    if (profession >= 1) ShowPicture(GetProfessionPictureMiniId(profession), GetProfessionName(profession));
    if (m_pPanelBtn) m_pPanelBtn->EnableButtons(1);
}

void DlgTarget::ShowPicture(std::int32_t resourceId, const std::wstring& tip) {
    // An id the resources do not know (0, or -1 from the table) shows nothing.
    if (resourceId <= 0 || !m_pSltRace) return;
    m_pSltRace->SetBGStyle(CHUDRes_Instance().GetBGStyle(resourceId));
    m_pSltRace->Show(1);
    if (m_pPicProfessionBGMini) m_pPicProfessionBGMini->Show(1);
    // An empty tip is cleared explicitly, since the slot is reused and would otherwise keep the
    // text of an earlier target.
    if (tip.empty()) m_pSltRace->SetTipsText(nullptr, 0);
    else m_pSltRace->SetTips(tip);
}

// Common start for creatures and players: the name goes back to the layout's colour and the frame
// to the plain style, so nothing of the former target's look carries over. Creature styling is
// then laid on top.
void DlgTarget::SetNameLevelHp(const std::string& name, const std::wstring& level, std::int32_t hp, std::int32_t maxHp) {
    if (m_pLblName) {
        m_pLblName->SetCaption(platform::Utf8ToWide(name));
        m_pLblName->SetColorStyle(layoutColour_);
    }
    if (m_pFrmName) m_pFrmName->SetSplitStyle(SplitStyle(kPlainFrameStyle));
    if (m_pLblLevel) m_pLblLevel->SetCaption(level);
    SetHp(hp, maxHp);
}

void DlgTarget::SetHp(std::int32_t hp, std::int32_t maxHp) {
    if (!m_pProgessBarHP) return;
    // Health above the maximum is cut for both the bar and the tip, so 1200 of 1000 shows as 1000
    // of 1000. Values below zero are not cut here; UpdateFrame skips them before calling.
    const std::int32_t shown = std::min(hp, maxHp);
    m_pProgessBarHP->SetProgressRange(0, maxHp, 1);
    m_pProgessBarHP->SetProgress(shown);
    std::wstring tip;
    FormatTextW(tip, GetHUDString("IDS_NUM_DIV_NUM"), shown, maxHp);
    m_pProgessBarHP->SetTips(tip);
}

void DlgTarget::ApplyCreatureNameStyle() {
    if (!creature_ || !m_pLblName) return;
    m_pLblName->SetFontStyle(layoutFont_);
    CHUDRes& res = CHUDRes_Instance();
    // The layout's frame is kept if the NPC data has a nonzero entry for this target and the local
    // player. Without an entry, or without the NPC data, the frame is plain.
    const auto frameByNpcInfo = [this] {
        const std::uint64_t self = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerId() : 0;
        const bool keep = g_pNpcSpec && g_pNpcSpec->GetNpcInfo(targetId_, self, 0) != 0;
        if (m_pFrmName) m_pFrmName->SetSplitStyle(keep ? layoutFrame_ : SplitStyle(kPlainFrameStyle));
    };
    switch (creature_->kind) {
    case kKindNormal:
        m_pLblName->SetColorStyle(res.GetColorStyle(creature_->colour ? 1218 : 1217));
        frameByNpcInfo();
        break;
    case kKindElite:
        m_pLblName->SetColorStyle(res.GetColorStyle(1219));
        frameByNpcInfo();
        break;
    case kKindBoss:
        m_pLblName->SetColorStyle(res.GetColorStyle(1220));
        frameByNpcInfo();
        break;
    case kKindOwned: {
        const std::uint64_t self = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerId() : 0;
        // The test for 0 matters because self is also 0 when there is no object manager, and an
        // unowned creature would then count as the player's own.
        const bool own = creature_->ownerId != 0 && creature_->ownerId == self;
        const PlayerRecord* owner = !g_pServerObjectMgr ? nullptr
                                    : own                ? g_pServerObjectMgr->GetLocalPlayerRecord()
                                                         : g_pServerObjectMgr->GetUnitRecord(creature_->ownerId);
        // An owned creature's name is styled by its owner's state flags and sin, not by a fixed
        // colour. If the owner's record is not found, the label keeps the colour it has.
        if (owner)
            ApplyPlayerNameStyle(m_pLblName, owner->Attr(PlayerRecord::kStateFlags), owner->Attr(PlayerRecord::kSin),
                                 layoutFont_);
        if (m_pFrmName) m_pFrmName->SetSplitStyle(own ? layoutFrame_ : SplitStyle(kPlainFrameStyle));
        break;
    }
    default:
        // Other kinds, gang buildings among them, keep the layout colour given by SetNameLevelHp.
        if (m_pFrmName) m_pFrmName->SetSplitStyle(SplitStyle(kPlainFrameStyle));
        break;
    }
}

void DlgTarget::RefreshBuffs() {
    if (!m_pPanelBuff) return;
    // Clearing comes before the checks, so a target without a record leaves an empty panel and not
    // the buffs of the one before.
    m_pPanelBuff->Clear();
    const bool hasLocal = g_pServerObjectMgr && g_pServerObjectMgr->GetLocalPlayerRecord();
    if (!hasLocal || (!creature_ && !player_)) return;
    m_pPanelBuff->Fill(targetId_);
}

// Refreshes the shown target, or hides the window when the object is gone or a buff forbids
// targeting it. It does not show the window again: that takes a new SetTarget.
void DlgTarget::UpdateFrame() {
    // No target (after a reset) has no object either: the frame goes.
    if (!TargetObject(targetId_)) {
        ClearRecords();
        Show(0);
        return;
    }
    // One buff of either listed kind is enough. The window is then hidden and a target request
    // without an object is sent.
    if (g_pBuffSpec && std::any_of(std::begin(kUntargetableKinds), std::end(kUntargetableKinds),
                                   [this](std::int32_t kind) { return g_pBuffSpec->ObjectHasBuffKind(targetId_, kind); })) {
        ClearRecords();
        Show(0);
        SendTargetRequest(engine::kNullObject, 0);
        return;
    }
    // The records move when the server replaces them: look them up again.
    if (creature_ && g_pServerObjectMgr) creature_ = g_pServerObjectMgr->GetWorldObject(targetId_);
    // localPlayer_ records which lookup produced the player, so the refresh goes back to the same
    // one.
    if (player_ && g_pServerObjectMgr)
        player_ = localPlayer_ ? g_pServerObjectMgr->GetLocalPlayerRecord() : g_pServerObjectMgr->GetUnitRecord(targetId_);
    if (creature_) {
        ApplyCreatureNameStyle();
        // A negative health value is not drawn and the bar keeps its last state, while 0 is drawn
        // as an empty bar.
        if (creature_->hp >= 0) SetHp(creature_->hp, creature_->maxHp);
        // Just the level of a creature that follows its owner is refreshed here, as it changes
        // with the owner's. Others keep the text FillCreature set.
        if (creature_->levelFollowsOwner && m_pLblLevel) {
            const std::wstring level = CreatureLevelText();
            if (level != m_pLblLevel->GetCaption()) m_pLblLevel->SetCaption(level);
        }
    } else if (player_) {
        const std::wstring level = LevelText(player_->Level());
        ApplyPlayerNameStyle(m_pLblName, player_->Attr(PlayerRecord::kStateFlags), player_->Attr(PlayerRecord::kSin),
                             layoutFont_);
        // Comparing first avoids setting an unchanged caption on each update.
        if (m_pLblLevel && level != m_pLblLevel->GetCaption()) m_pLblLevel->SetCaption(level);
        if (player_->Attr(PlayerRecord::kHp) >= 0) SetHp(player_->Attr(PlayerRecord::kHp), player_->Attr(PlayerRecord::kMaxHp));
    }
}

void DlgTarget::Update() {
    if (IsReachedByHUDWalk(this)) UpdateFrame();
}

void DlgTarget::Draw(const CHUDDrawContext& context) {
    if (!IsVisible()) return;
    CHUDDialog::Draw(context);
}

void DlgTarget::OnHide() {
    CHUDDialog::OnHide();
    // The menu acts on this window's target, so it closes with the window and cannot be clicked
    // once the target is no longer shown.
    if (m_pMenuSameCamp)
        if (CHUDDesktop* desktop = GetDesktop())
            if (desktop->IsPopup(m_pMenuSameCamp)) desktop->RemovePopup(m_pMenuSameCamp);
}

// ---------------------------------------------------------------------------------------------------
// The name's menu

void DlgTarget::OnNameRightReleased(CHUDEventArgs*) {
    PopupNameMenu(HUDGetCursorPos());
}

void DlgTarget::PopupNameMenu(const HUD_POSITION& at) {
    if (!playerFlag_ || !m_pMenuSameCamp) return;
    // Item 10 has two meanings, and its caption is chosen at each opening: a gang member invites,
    // a player without a gang applies. OnMenuItem makes the same test again on the click, so the
    // two places must change together.
    if (CHUDMenuItem* gang = m_pMenuSameCamp->FindItemByID(10))
        m_pMenuSameCamp->SetItemCaption(
            gang, GetHUDString(IsPlayerInGang() ? "IDS_MENU_TARGET_INVITE_GANG" : "IDS_MENU_TARGET_APPLY_GANG"));
    // Item 0 serves as a heading: it carries the target's name and is disabled, and OnMenuItem has
    // no case for it.
    if (CHUDMenuItem* title = m_pMenuSameCamp->FindItemByID(0)) {
        m_pMenuSameCamp->EnableItem(title, 0);
        m_pMenuSameCamp->SetItemCaption(title, platform::Utf8ToWide(targetName_));
    }
    SetPopupMenu(m_pMenuSameCamp);
    m_pMenuSameCamp->PopupAt(at, this);
}

void DlgTarget::OnMenuEvent(CHUDEventArgs* args) {
    if (auto* menu = dynamic_cast<CHUDMenuEventArgs*>(args)) OnMenuItem(menu->itemId);
}

void DlgTarget::OnMenuItem(int item) {
    // The name is a reference to the current target's, read when the item is clicked. If the
    // selection changed while the menu was open, the action goes to the new target. Follow uses
    // the id instead, and the duel request takes both.
    const std::string& name = targetName_;
    switch (item) {
    case 1:
        ChatManager::Instance().WhisperTo(hints::Wide(name), true);
        break;
    case 2:
        RequestSocietyAction(kActionTeam, name, 0, "");
        break;
    case 3:
        RequestTradeByName(name);
        break;
    case 4:
        RequestSocietyAction(kActionFriend, name, 0, "");
        break;
    case 5:
        PlayerMgr_Instance().StartFollow(targetId_);
        break;
    case 6:
        RequestSocietyAction(kActionRevenge, name, 0, "");
        break;
    case 7:
        DlgPlayerView::RequestObserve(name);
        break;
    case 8:
        CopyToClipboard(platform::Utf8ToWide(name));
        break;
    case 9:
        RequestSocietyAction(kActionBlacklist, name, 0, "");
        break;
    case 10:
        RequestSocietyAction(IsPlayerInGang() ? kActionGangInvite : kActionGangApply, name, 0, "");
        break;
    case 11:
        PanelTargetBtn::RequestDuel(name, targetId_);
        break;
    default:
        break;
    }
}
