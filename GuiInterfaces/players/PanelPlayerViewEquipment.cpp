/*
 * Shows the viewed player's equipment, figures, stars and turnable model from the data in the
 * player view spec. OnLayoutLoaded binds the controls the other methods use, so it has to succeed
 * first. Refresh empties the slots, fills them from the spec's records and then writes the texts;
 * UpdateStars is a separate call made afterwards. The model is supplied through SetModel, and
 * turning it runs from a button press through Update, with the angles kept in turn_ until a reset.
 */
#include "GuiInterfaces/players/PanelPlayerViewEquipment.h"

#include <algorithm>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CPlayerViewSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/LevelRow.h"
#include "engine/ILTClient.h"
#include "game/common/utlCommon.h"
#include "game/common/utlFormat.h"
#include "game/common/PropertyValues.h"
#include "game/hints/LinkEquipStars.h"
#include "game/richtext/RichTooltip.h"
#include "game/screens/CHUDModelPicture.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "scene/QuatMath.h"
#include "services/text/TextConversion.h"
#include "shell/EngineInterfaces.h"

namespace {

constexpr const char* kPanelPlayerViewEquipmentFile = "GuiInterfaces/PanelPlayerViewEquipment";
constexpr int kHitWeight = 20;
constexpr int kOtherWeight = 1;

// The position in this table is the body slot index: OnLayoutLoaded stores it as slotIndex, and
// FillSlots uses an item's slot byte to index the same array. Reordering the names would put items
// in the wrong places.
const char* const kSlotNames[BODY_SLOT_COUNT] = {
    "DlgPlayerView_Equipment_SlotWeapon",   "DlgPlayerView_Equipment_SlotHead",
    "DlgPlayerView_Equipment_SlotMantle",   "DlgPlayerView_Equipment_SlotShoulder",
    "DlgPlayerView_Equipment_SlotDress",    "DlgPlayerView_Equipment_SlotGlove",
    "DlgPlayerView_Equipment_SlotBelt",     "DlgPlayerView_Equipment_SlotTrousers",
    "DlgPlayerView_Equipment_SlotShoes",    "DlgPlayerView_Equipment_SlotFret_L",
    "DlgPlayerView_Equipment_SlotFret_R",   "DlgPlayerView_Equipment_SlotTrump1",
    "DlgPlayerView_Equipment_SlotTrump2",   "DlgPlayerView_Equipment_SlotTrump3",
    "DlgPlayerView_Equipment_SlotMount",    "DlgPlayerView_Equipment_SlotNecklace",
    "DlgPlayerView_Equipment_SlotRing_L",   "DlgPlayerView_Equipment_SlotRing_R",
    "DlgPlayerView_Equipment_SlotVesica",   "DlgPlayerView_Equipment_SlotFashion"};

// Handed to BindPanelControl together with the control name at the same index, so both tables must
// keep the same order.
const char* const kSlotMembers[BODY_SLOT_COUNT] = {
    "m_ui.m_pSlotEquit[BODY_SLOT_WEAPON]",    "m_ui.m_pSlotEquit[BODY_SLOT_HEAD]",
    "m_ui.m_pSlotEquit[BODY_SLOT_CLOAK]",     "m_ui.m_pSlotEquit[BODY_SLOT_SHOULDER]",
    "m_ui.m_pSlotEquit[BODY_SLOT_CLOTHES]",   "m_ui.m_pSlotEquit[BODY_SLOT_GLOVE]",
    "m_ui.m_pSlotEquit[BODY_SLOT_BELT]",      "m_ui.m_pSlotEquit[BODY_SLOT_TROUSERS]",
    "m_ui.m_pSlotEquit[BODY_SLOT_SHOES]",     "m_ui.m_pSlotEquit[BODY_SLOT_DECORATE1]",
    "m_ui.m_pSlotEquit[BODY_SLOT_DECORATE2]", "m_ui.m_pSlotEquit[BODY_SLOT_TRUMP1]",
    "m_ui.m_pSlotEquit[BODY_SLOT_TRUMP2]",    "m_ui.m_pSlotEquit[BODY_SLOT_TRUMP3]",
    "m_ui.m_pSlotEquit[BODY_SLOT_PET]",       "m_ui.m_pSlotEquit[BODY_SLOT_NECKLACE]",
    "m_ui.m_pSlotEquit[BODY_SLOT_RING1]",     "m_ui.m_pSlotEquit[BODY_SLOT_RING2]",
    "m_ui.m_pSlotEquit[BODY_SLOT_INCENSE]",   "m_ui.m_pSlotEquit[BODY_SLOT_FASHION]"};

std::wstring Wide(const std::string& utf8) {
    std::wstring out;
    StringToWide(utf8, out, true);
    return out;
}

// The one clock for StartTurning and TurnStep, so press and step times can be compared. It reads 0
// while there is no engine client.
float EngineTime() {
    return g_pLTClient ? g_pLTClient->GetEngineTime() : 0.0f;
}

} // namespace

PanelPlayerViewEquipment::PanelPlayerViewEquipment(CHUDWindow* parent) : CHUDPanel(parent) {}

PanelPlayerViewEquipment::~PanelPlayerViewEquipment() {
    // Done here because the slots are still reachable: this body runs before the CHUDPanel
    // destructor.
    ClearSlots();
}

// Returns false as soon as a slot cannot be bound, or when the star array cannot be loaded, so
// later code can rely on a complete set of both.
bool PanelPlayerViewEquipment::OnLayoutLoaded() {
    for (int i = 0; i < BODY_SLOT_COUNT; ++i) {
        m_ui.m_pSlotEquit[i] = BindPanelControl<HUDSlot>(this, kSlotNames[i], kSlotMembers[i], kPanelPlayerViewEquipmentFile, __LINE__);
        if (!m_ui.m_pSlotEquit[i]) return false;
        m_ui.m_pSlotEquit[i]->slotTag = 0;
        m_ui.m_pSlotEquit[i]->slotIndex = i;
        m_ui.m_pSlotEquit[i]->SetDraggable(0);
    }
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblGang, "DlgPlayerView_Equipment_LblGang", kPanelPlayerViewEquipmentFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblFight, "DlgPlayerView_Equipment_LblFight", kPanelPlayerViewEquipmentFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblLevel, "DlgPlayerView_Equipment_Lbl_Level", kPanelPlayerViewEquipmentFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblAttack, "DlgPlayerView_Equipment_LblAttack", kPanelPlayerViewEquipmentFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblAtkSpeed, "DlgPlayerView_Equipment_LblAtkSpeed", kPanelPlayerViewEquipmentFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblHitRate, "DlgPlayerView_Equipment_LblHitRate", kPanelPlayerViewEquipmentFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblStrongHitRate, "DlgPlayerView_Equipment_LblStrongHitRate", kPanelPlayerViewEquipmentFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblPhyDodgeRate, "DlgPlayerView_Equipment_LblPhysicalDodgeRate", kPanelPlayerViewEquipmentFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblMgcDodgeRate, "DlgPlayerView_Equipment_LblMagicDodgeRate", kPanelPlayerViewEquipmentFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblPhyDef, "DlgPlayerView_Equipment_LblPhyDef", kPanelPlayerViewEquipmentFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblMgcDef, "DlgPlayerView_Equipment_LblMgcDef", kPanelPlayerViewEquipmentFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblPhyToughLv, "DlgPlayerView_Equipment_LblPhyToughLv", kPanelPlayerViewEquipmentFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblMgcToughLv, "DlgPlayerView_Equipment_LblMgcToughLv", kPanelPlayerViewEquipmentFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblSpouse, "DlgPlayerView_Equipment_Lblspouse", kPanelPlayerViewEquipmentFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblSpouseName, "DlgPlayerView_Equipment_Lblname", kPanelPlayerViewEquipmentFile);
    ZOR_BIND_PANEL_CONTROL(CHUDModelPicture, m_ui.m_pMpicPreview, "DlgPlayerView_Equipment_MpicPreview", kPanelPlayerViewEquipmentFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnTurnLeft, "DlgPlayerView_Equipment_BtnTurnLeft", kPanelPlayerViewEquipmentFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnTurnRight, "DlgPlayerView_Equipment_BtnTurnRight", kPanelPlayerViewEquipmentFile);
    // The star controls are numbered from 0, hence the last index kStars - 1.
    if (!LoadControlArray(this, m_ui.m_pPicStar, "DlgPlayerView_Equipment_PicStar_%d", 0, kStars - 1)) return false;
    // The stars get their sprite once, here, and start dark; UpdateStars lights them later.
    for (CHUDWindow* star : m_ui.m_pPicStar) {
        star->SetSprite(kStarSprite);
        star->ShowSprite(0);
    }
    // Both buttons share one handler because the press only starts the turn. The direction is read
    // in TurnStep from the button being held.
    m_ui.m_pBtnTurnLeft->BindNativeEvent(this, HUDEvent::LeftPressed, &PanelPlayerViewEquipment::StartTurning);
    m_ui.m_pBtnTurnRight->BindNativeEvent(this, HUDEvent::LeftPressed, &PanelPlayerViewEquipment::StartTurning);
    return true;
}

void PanelPlayerViewEquipment::OnShow() {
    // Reset on showing as well as on hiding, so the page always opens with the model unturned and
    // animated.
    ResetRotation();
    CHUDPanel::OnShow();
}

void PanelPlayerViewEquipment::OnHide() {
    ResetRotation();
    CHUDPanel::OnHide();
}

void PanelPlayerViewEquipment::Update() {
    if (!IsReachedByHUDWalk(this)) return;
    TurnStep();
}

bool PanelPlayerViewEquipment::SetModel(engine::HOBJECT model) {
    if (m_ui.m_pMpicPreview) m_ui.m_pMpicPreview->SetModel(model, true);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Turning the model

void PanelPlayerViewEquipment::StartTurning(CHUDEventArgs*) {
    // The press time is passed on before the first TurnStep. The animation stops while the model
    // is turned by hand and starts again only in ResetRotation.
    turn_.Press(EngineTime());
    if (m_ui.m_pMpicPreview) m_ui.m_pMpicPreview->SetAnimate(0);
}

// Does nothing unless a button is held, so after release the model keeps the angle it reached and
// its animation stays stopped.
void PanelPlayerViewEquipment::TurnStep() {
    if (!IsVisible() || !m_ui.m_pBtnTurnLeft || !m_ui.m_pBtnTurnRight) return;
    const bool left = m_ui.m_pBtnTurnLeft->IsLeftButtonPressed();
    const bool right = m_ui.m_pBtnTurnRight->IsLeftButtonPressed();
    if (!left && !right) return;
    turn_.Step(left, right, EngineTime());
    const engine::HOBJECT model = m_ui.m_pMpicPreview ? m_ui.m_pMpicPreview->GetModel() : engine::kNullObject;
    // The rotation is built from the angles accumulated in turn_, not from the last step alone.
    if (model && g_pLTClient) g_pLTClient->TurnObjectTo(model, QuatFromEuler(turn_.pitch, turn_.yaw, turn_.roll));
}

void PanelPlayerViewEquipment::ResetRotation() {
    // The stored angles are cleared even when there is no preview or model; otherwise the next
    // turn would continue from the old angle.
    turn_.Reset();
    if (!m_ui.m_pMpicPreview) return;
    const engine::HOBJECT model = m_ui.m_pMpicPreview->GetModel();
    if (model && g_pLTClient) g_pLTClient->TurnObjectTo(model, engine::LTRotation());
    // Undoes the stop made by StartTurning.
    m_ui.m_pMpicPreview->SetAnimate(1);
}

// ---------------------------------------------------------------------------------------------------
// Slots

void PanelPlayerViewEquipment::ClearSlots() {
    // Setting a null object makes each slot drop what it shows. Needed before the records behind
    // the slot objects change or go away: on refresh, on logout and in the destructor.
    for (HUDSlot* slot : m_ui.m_pSlotEquit)
        if (slot) slot->SetObject(nullptr);
}

// The slots are emptied before FillSlots has the spec refresh its records, because the objects in
// them were made from pointers to those records. False means the page should not be shown; by then
// some slots or texts may already be filled.
bool PanelPlayerViewEquipment::Refresh() {
    ClearSlots();
    if (!FillSlots()) return false;
    return FillTexts();
}

bool PanelPlayerViewEquipment::FillSlots() {
    if (!g_pPlayerViewSpec) return false;
    CPlayerViewSpec& spec = *g_pPlayerViewSpec;
    // Must come before the reads below, which all take what this call leaves in the spec.
    spec.RefreshViewedPlayer();
    const ViewedPlayer& player = spec.GetViewedPlayer();
    if (player.id == 0) return false;
    // A slot byte outside the 20 places is the server's mistake: that record is not shown.
    auto place = [this](const ItemInstanceRecord& item, ItemSlotObject* object) {
        if (!object) return;
        // With 20 places, slot 19 is the last accepted and 20 is refused. An object no slot takes
        // is given one reference and released again, so that it is destroyed and not left behind.
        if (item.slot >= BODY_SLOT_COUNT || !m_ui.m_pSlotEquit[item.slot]) {
            object->AddRef();
            object->Release();
            return;
        }
        object->SetViewedPlayer(1);
        m_ui.m_pSlotEquit[item.slot]->SetObject(object);
    };
    // The loop variable has to be a reference: its address goes into the slot object, and the
    // address of a local copy would be dead after the iteration.
    for (const ItemInstanceRecord& item : spec.GetViewedAttributes()) place(item, MakeItemSlotObject(&item, 2));
    // With openedTrumps at 2, the first and second trump slots are enabled and the third is
    // disabled. The index arithmetic relies on the three trump slots being consecutive.
    for (int n = 1; n <= 3; ++n)
        if (HUDSlot* slot = m_ui.m_pSlotEquit[BODY_SLOT_TRUMP1 + n - 1]) slot->Enable(n <= player.openedTrumps ? 1 : 0);
    const auto& trumps = spec.GetViewedEquipment();
    const auto& trumpItems = spec.GetViewedTrumps();
    // The two lists are paired by index and the shorter one sets the limit: three entries against
    // two items place two objects. The item record, which carries the slot, comes from
    // GetViewedTrumps, and its companion from GetViewedEquipment.
    for (std::size_t i = 0; i < trumps.size() && i < trumpItems.size(); ++i)
        place(trumpItems[i], MakeTrumpSlotObject(&trumpItems[i], &trumps[i]));
    // Only the first entry of each list is used, and only when both have one. The place comes from
    // the record in the titles list.
    if (!spec.GetViewedSuites().empty() && !spec.GetViewedTitles().empty()) {
        const ItemInstanceRecord& item = spec.GetViewedTitles().front();
        place(item, MakeItemEntrySlotObject(&spec.GetViewedSuites().front(), &item));
    }
    // Dragging is switched off again after the slots have received new objects, as it was when the
    // layout was loaded, since these items belong to someone else.
    for (HUDSlot* slot : m_ui.m_pSlotEquit)
        if (slot) slot->SetDraggable(0);
    return true;
}

// Relies on FillSlots having run: the spec pointer is not tested again here. Returns false when no
// level row exists for the player's profession and level, and the texts set before that point
// remain.
bool PanelPlayerViewEquipment::FillTexts() {
    const ViewedPlayer& p = g_pPlayerViewSpec->GetViewedPlayer();
    CHUDString text;
    if (!p.gangName.empty())
        m_ui.m_pLblGang->SetCaption(FormatHUDStringArg(text, "IDS_DLG_PROPERTY_EQUIPMENT_GANG", Wide(p.gangName)));
    else
        m_ui.m_pLblGang->SetCaption(CHUDString());
    // The heading and the name are separate labels, so both are cleared for a player without a
    // spouse; otherwise the previous player's would remain.
    if (!p.spouseName.empty()) {
        m_ui.m_pLblSpouse->SetCaption(GetHUDString("IDS_DLG_PROPERTY_EQUIPMENT_SPOUSE"));
        m_ui.m_pLblSpouseName->SetCaption(
            FormatHUDStringArg(text, "IDS_DLG_PROPERTY_EQUIPMENT_SPOUSENAME", Wide(p.spouseName)));
    } else {
        m_ui.m_pLblSpouse->SetCaption(CHUDString());
        m_ui.m_pLblSpouseName->SetCaption(CHUDString());
    }
    m_ui.m_pLblFight->SetCaption(FormatHUDStringInt(text, "IDS_DLG_PROPERTY_EQUIPMENT_TOTAL_ATTACK", p.fightValue));
    m_ui.m_pLblLevel->SetCaption(FormatHUDStringInt(text, "IDS_DLG_PROPERTY_EQUIPMENT_LEVEL", p.level));
    // The speed is held as a fraction and shown as a percentage: 1.25 becomes 125.
    m_ui.m_pLblAtkSpeed->SetCaption(
        FormatHUDStringFloat(text, "IDS_DLG_PROPERTY_VALUE_ATTACK_SPEED", static_cast<double>(p.attackSpeed) * 100.0));
    m_ui.m_pLblPhyDef->SetCaption(FormatHUDStringInt(text, "IDS_DLG_PROPERTY_VALUE_PHYSICAL_DEF", p.physicalDefence));
    m_ui.m_pLblMgcDef->SetCaption(FormatHUDStringInt(text, "IDS_DLG_PROPERTY_VALUE_MAGIC_DEF", p.magicDefence));
    m_ui.m_pLblPhyToughLv->SetCaption(
        FormatHUDStringInt(text, "IDS_DLG_PROPERTY_VALUE_PHYSICAL_TOUGH_LEVEL", p.physicalToughLevel));
    m_ui.m_pLblMgcToughLv->SetCaption(
        FormatHUDStringInt(text, "IDS_DLG_PROPERTY_VALUE_MAGIC_TOUGH_LEVEL", p.magicToughLevel));

    const LevelRow* row = g_pDataTemplate ? g_pDataTemplate->GetLevelAttributeRow(p.profession, p.level) : nullptr;
    if (!row) return false;
    // Combines the player's base value and points for one rate with the factor from the level row.
    // The same points can therefore give another percentage at a different level or profession.
    // The weight is 20 for the hit rates and 1 for strong hit and dodge.
    auto rate = [&](ViewedPlayer::Rate which, float factor, int weight) {
        return static_cast<double>(
            static_cast<float>(ComputeRatePercent(p.rates[which].base, p.rates[which].points, factor, weight)));
    };
    // Professions 1 to 3 show physical attack and hit figures; any other value, 0 included, shows
    // the magic ones. The same three labels serve both cases, so each branch has to set them all.
    const bool physical = p.profession >= 1 && p.profession <= 3;
    if (physical) {
        m_ui.m_pLblAttack->SetCaption(FormatHUDStringInt2(text, "IDS_DLG_PROPERTY_EQUIPMENT_PHYSICAL_ATTACK",
                                                          p.physicalAttackMin, p.physicalAttackMax));
        m_ui.m_pLblHitRate->SetCaption(FormatHUDStringFloat(text, "IDS_DLG_PROPERTY_EQUIPMENT_PHYSICAL_HIT_RATE",
                                                            rate(ViewedPlayer::kPhysicalHit, row->physicalHitFactor, kHitWeight)));
        m_ui.m_pLblStrongHitRate->SetCaption(
            FormatHUDStringFloat(text, "IDS_DLG_PROPERTY_EQUIPMENT_PHYSICAL_STRONG_HIT_RATE",
                                 rate(ViewedPlayer::kPhysicalStrongHit, row->physicalStrongHitFactor, kOtherWeight)));
    } else {
        m_ui.m_pLblAttack->SetCaption(FormatHUDStringInt2(text, "IDS_DLG_PROPERTY_EQUIPMENT_MAGIC_ATTACK",
                                                          p.magicAttackMin, p.magicAttackMax));
        m_ui.m_pLblHitRate->SetCaption(FormatHUDStringFloat(text, "IDS_DLG_PROPERTY_EQUIPMENT_MAGIC_HIT_RATE",
                                                            rate(ViewedPlayer::kMagicHit, row->magicHitFactor, kHitWeight)));
        m_ui.m_pLblStrongHitRate->SetCaption(
            FormatHUDStringFloat(text, "IDS_DLG_PROPERTY_EQUIPMENT_MAGIC_STRONG_HIT_RATE",
                                 rate(ViewedPlayer::kMagicStrongHit, row->magicStrongHitFactor, kOtherWeight)));
    }
    // Dodge is shown for both kinds of attack whatever the profession, so it stands outside the
    // branch.
    m_ui.m_pLblPhyDodgeRate->SetCaption(
        FormatHUDStringFloat(text, "IDS_DLG_PROPERTY_EQUIPMENT_PHYSICAL_DODGE_RATE",
                             rate(ViewedPlayer::kPhysicalDodge, row->physicalDodgeFactor, kOtherWeight)));
    m_ui.m_pLblMgcDodgeRate->SetCaption(
        FormatHUDStringFloat(text, "IDS_DLG_PROPERTY_EQUIPMENT_MAGIC_DODGE_RATE",
                             rate(ViewedPlayer::kMagicDodge, row->magicDodgeFactor, kOtherWeight)));
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Stars

void PanelPlayerViewEquipment::UpdateStars() {
    // Starts from default levels, so without a spec the stars do not keep the state of the player
    // viewed before.
    linkLevels_ = LinkEquipLevels();
    if (g_pPlayerViewSpec) ComputeLinkEquipLevels(g_pPlayerViewSpec->GetViewedAttributes(), &linkLevels_);
    ShowLinkEquipStars(m_ui.m_pPicStar, kStars, linkLevels_);
}

int PanelPlayerViewEquipment::GetShownStars() const {
    // Counts the star controls themselves and not linkLevels_, so the result is what is actually
    // lit.
    return CountLitStars(m_ui.m_pPicStar, kStars);
}
