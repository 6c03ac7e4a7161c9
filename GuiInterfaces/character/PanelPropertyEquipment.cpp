/*
 * Shows the local player's worn items, combat figures, spouse line, link stars and a model that
 * can be turned, and lets items be taken off by right-click or drag. Data-layer messages drive it:
 * OnMessage redraws the slot a message names, while the figures are left for the next showing if
 * the page is off screen. Item records are looked up by container and slot when needed, because
 * they can move while a drag or a question box runs. Handing an item to the alteration window
 * takes two steps joined by pending_: a confirmed box moves the item to the bag, then
 * ContinueAlteration places it from there.
 */
#include "GuiInterfaces/character/PanelPropertyEquipment.h"

#include <algorithm>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/character/PanelPropertyTrump.h"
#include "GuiInterfaces/items/DlgItemAlteration.h"
#include "GuiInterfaces/screens/DlgMiddlePrompt.h"
#include "game/common/LocalPlayer.h"
#include "game/items/HeldItem.h"
#include "game/slots/HUDSlot.h"
#include "GuiInterfaces/trumps/HUDTrumpCard.h"
#include "game/slots/SlotDragData.h"
#include "GuiInterfaces/trumps/DlgTrumpSynthesize.h"
#include "datalayer/CDAOPartner.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/ItemTemplate.h"
#include "datalayer/LevelRow.h"
#include "engine/ILTClient.h"
#include "engine/ILTCommon.h"
#include "game/character/EquipChangeLines.h"
#include "game/common/PropertyValues.h"
#include "game/common/SharedRequests.h"
#include "game/common/utlCommon.h"
#include "game/common/utlFormat.h"
#include "game/hints/HintText.h"
#include "game/hints/LinkEquipHint.h"
#include "game/hints/LinkEquipStars.h"
#include "GuiInterfaces/items/BagItemDrop.h"
#include "game/items/GuidField.h"
#include "game/items/ItemLocations.h"
#include "GuiInterfaces/items/ItemRequests.h"
#include "GuiInterfaces/items/ItemSlots.h"
#include "game/richtext/RichTooltip.h"
#include "GuiInterfaces/trumps/PutSlotTrumpIntoCard.h"
#include "game/screens/CHUDModelPicture.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDRoller.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDStringTable.h"
#include "shell/DataLayer.h"
#include "shell/EngineInterfaces.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"

// Set by the constructor and cleared by the destructor of the same page, so it is null while no
// page exists.
PanelPropertyEquipment* g_pPanelPropertyEquipment = nullptr;

namespace {
constexpr const char* kLogFile = "GuiInterfaces\\PanelPropertyEquipment";
constexpr const char* kStarSprite = "hud\\Sprite\\ItemLevelSpr\\TrumpStarSpr.spr";

constexpr std::uint32_t kMsgItemUpdate = 258;     // INLMSG_ITEM_INSTANCE_UPDATE
constexpr std::uint32_t kMsgTrumpInfo = 417;      // INLMSG_TRUMP_INFO_UPDATE
constexpr std::uint32_t kMsgGuiPlayer = 492;      // INLMSG_S2C_GUI_SERVER_PLAYER
constexpr std::uint32_t kMsgServerMaxLevel = 746; // INLMSG_NTFY_SVR_MAX_LEVEL
constexpr std::uint32_t kMsgAutoUpgradeMax = 747; // INLMSG_NTFY_AUTO_UPGRADE_MAX_LEVEL
constexpr std::uint32_t kMsgTrumpSlots = 802;     // opened trump slots changed
constexpr std::uint32_t kMsgLevelUpA = 810;       // level-up state changed
constexpr std::uint32_t kMsgLevelUpB = 811;
constexpr std::uint32_t kMsgSpouse = 849; // spouse changed
// The constructor and destructor both walk this list, so an id added here is subscribed and
// unsubscribed together. A new case in OnMessage needs its id here as well, or this page does not
// subscribe to it.
constexpr std::uint32_t kMessages[] = {kMsgPlayerLogin,   kMsgPlayerLogout, kMsgCharData,       kMsgItemUpdate,
                                       kMsgContainerUpdate, kMsgTrumpInfo,  kMsgGuiPlayer,      kMsgEquipSwap,
                                       kMsgServerMaxLevel, kMsgAutoUpgradeMax, kMsgCharUpdate, kMsgTrumpSlots,
                                       kMsgLevelUpA,      kMsgLevelUpB,     kMsgSpouse};

// Container number of the worn items. It is also written to slotTag of the page's slots, so a drop
// target with this tag is another equipment slot.
constexpr int kEquipment = 1;
// Index of the first trump slot. It has to agree with the position of SlotTrump1 in kSlotNames,
// which is entry 11 counted from 0.
constexpr int kTrumpSlot = 11;
// Kinds carried by the swap message. They choose between equipment and trump change lines, and
// other kinds are ignored.
constexpr int kSwapEquip = 1;
constexpr int kSwapTrump = 11;
// Values of ItemTemplate::kind, which decide what a right-click on a worn item does.
constexpr int kKindEquipment = 1;
constexpr int kKindTrump = 11;
constexpr int kKindPartner = 47;
// GetTypeID values of the two kinds of window that take a drop from this page.
constexpr int kItemSlotType = 49;
constexpr int kTrumpCardType = 50;
constexpr int kErrorBagFull = 99;
constexpr std::int32_t kOpLevelUp = 1;
constexpr std::int32_t kOpShowFashion = 2;
// Passed as the multiplier for the hit rate alone; the strong-hit and dodge rates pass 1.
constexpr int kHitMultiplier = 20;
constexpr int kOkCancel = CHUDMessageBox::kOK | CHUDMessageBox::kCancel;

// Character attributes this page reads.
enum : int {
    kAttrOpenedTrumps = 26,
    kAttrTotalFight = 178,
    kAttrShowFashion = 278,
    kAttrAttackSpeed = 290,
};
// Attribute ids of one school of combat, not the values themselves. Refresh picks one set by
// profession and reads the player's numbers through it, so both sets must list their ids in this
// member order.
struct School {
    int attackMin, attackMax, hitBase, dodgeBase, strongBase, hitLevel, dodgeLevel, strongLevel;
};
constexpr School kPhysical = {284, 285, 291, 293, 295, 301, 303, 305};
constexpr School kMagic = {286, 287, 292, 294, 296, 302, 304, 306};
constexpr int kPhysicalDefence = 288, kMagicDefence = 289, kPhysicalTough = 307, kMagicTough = 308;

// Change lines over the model.
constexpr int kLineStep = 25;
// Lines are 20 high and start 25 apart, which leaves a gap of 5 between neighbours.
constexpr int kLineHeight = 20;
constexpr int kLineExistMs = 5000;
constexpr int kLineFadeMs = 2000;
constexpr int kLineFont = 10000;
constexpr int kLineColourStyle = 1304;
constexpr int kGainColour = 1200;
constexpr int kLossColour = 1202;

// The position in this table is the body slot number: entry i gets slotIndex i, and that index is
// used to look up the item in the equipment container. Reordering the names would show items in
// the wrong places.
const char* const kSlotNames[PanelPropertyEquipment::kSlotCount] = {
    "DlgProperty_PanelEquipment_SlotWeapon",   "DlgProperty_PanelEquipment_SlotHead",
    "DlgProperty_PanelEquipment_SlotMantle",   "DlgProperty_PanelEquipment_SlotShoulder",
    "DlgProperty_PanelEquipment_SlotDress",    "DlgProperty_PanelEquipment_SlotGlove",
    "DlgProperty_PanelEquipment_SlotBelt",     "DlgProperty_PanelEquipment_SlotTrousers",
    "DlgProperty_PanelEquipment_SlotShoes",    "DlgProperty_PanelEquipment_SlotFret_L",
    "DlgProperty_PanelEquipment_SlotFret_R",   "DlgProperty_PanelEquipment_SlotTrump1",
    "DlgProperty_PanelEquipment_SlotTrump2",   "DlgProperty_PanelEquipment_SlotTrump3",
    "DlgProperty_PanelEquipment_SlotMount",    "DlgProperty_PanelEquipment_SlotNecklace",
    "DlgProperty_PanelEquipment_SlotRing_L",   "DlgProperty_PanelEquipment_SlotRing_R",
    "DlgProperty_PanelEquipment_SlotVesica",   "DlgProperty_PanelEquipment_SlotFashion"};

// Passed to the binding call beside the control name with the same index, so the two tables must
// stay in the same order.
const char* const kSlotMembers[PanelPropertyEquipment::kSlotCount] = {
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

// Gives null when there is no item store. The record belongs to the store, so callers look it up
// again after anything that may run frames instead of keeping the pointer.
const ItemInstanceRecord* ItemAt(int container, int slot) {
    return g_pItemDAO ? g_pItemDAO->GetItem(container, slot) : nullptr;
}

// A null item or an absent template store gives null, so a caller that tests the template has
// tested the item too.
const ItemTemplate* TemplateOf(const ItemInstanceRecord* item) {
    return item && g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(item->templateId) : nullptr;
}

// Professions 1 to 3 count as physical. Any other value, 0 included, is treated as magic.
bool IsPhysicalProfession(std::int32_t profession) {
    return profession >= 1 && profession <= 3;
}

// The item alteration window's slot containers.
bool IsAlterationContainer(std::int32_t container) {
    // Both ends of the ranges belong to them: 33 and 43 are accepted, 34 and 42 are not, and 49
    // stands alone.
    return (container >= 28 && container <= 33) || (container >= 43 && container <= 46) || container == 49;
}

// The containers a worn item may be dragged to: another body slot, the bag or a slot of the
// alteration window.
bool AcceptsEquipmentDrop(std::int32_t container) {
    return container == kEquipment || container == ItemContainer::kBag || IsAlterationContainer(container);
}

bool IsVisibleWindow(const CHUDWindow* window) {
    return window && window->IsVisible();
}

// Without an engine client the time is 0, so turning the model simply gets no time to work with.
float EngineTime() {
    return g_pLTClient ? g_pLTClient->GetEngineTime() : 0.0f;
}

} // namespace

// Subscribing happens before OnLayoutLoaded binds the controls, so a message may come while there
// are none yet. This is what the control tests in Refresh, UpdateSpouse and UpdateManualUpgrade
// are for.
PanelPropertyEquipment::PanelPropertyEquipment(CHUDWindow* parent) : DeferredRefreshPanel(parent) {
    g_pPanelPropertyEquipment = this;
    for (std::uint32_t id : kMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PanelPropertyEquipment::OnMessage));
}

PanelPropertyEquipment::~PanelPropertyEquipment() {
    // The data layer holds handlers that point to this page, so they must be gone before the page
    // is.
    for (std::uint32_t id : kMessages) DataLayer_Instance().Unsubscribe(id, this);
    // The question box may outlive the page or be destroyed before it. The life token tells
    // whether the raw pointer still leads to a box, and a living box is made to drop its pointer
    // to this page.
    if (alterationBox_ && !alterationBoxLife_.expired()) alterationBox_->SetOwner(nullptr);
    // A newer page may have taken the pointer over already, and then it is left alone.
    if (g_pPanelPropertyEquipment == this) g_pPanelPropertyEquipment = nullptr;
}

// Binds the controls by name and stops with false at the first slot or star row that fails, so the
// controls after it stay unbound.
bool PanelPropertyEquipment::OnLayoutLoaded() {
    for (int i = 0; i < kSlotCount; ++i) {
        HUDSlot* slot = BindPanelControl<HUDSlot>(this, kSlotNames[i], kSlotMembers[i], kLogFile, __LINE__);
        if (!slot) return false;
        m_ui.m_pSlotEquit[i] = slot;
        // The tag and index together are the address of the item. The click and drop handlers,
        // also those of other windows, read them back to know which container and slot is meant.
        slot->slotTag = kEquipment;
        slot->slotIndex = i;
        slot->BindNativeEvent(this, HUDSlot::kEventRightClick, &PanelPropertyEquipment::OnSlotRightClick);
        slot->BindNativeEvent(this, HUDEvent::DragOver, &PanelPropertyEquipment::OnSlotDragOver);
        slot->BindNativeEvent(this, HUDEvent::Drop, &PanelPropertyEquipment::OnSlotDrop);
    }
// The prefix and the short name are joined as adjacent string literals, so the name argument must
// be a literal and not a variable.
#define BIND(T, member, name) ZOR_BIND_PANEL_CONTROL(T, m_ui.member, "DlgProperty_PanelEquipment_" name, kLogFile)
    BIND(CHUDLabel, m_pLblGang, "LblGang");
    BIND(CHUDLabel, m_pLblFight, "LblFight");
    BIND(CHUDLabel, m_pLblLevel, "Lbl_Level");
    BIND(CHUDModelPicture, m_pMpicPreview, "MpicPreview");
    BIND(CHUDLabel, m_pLblAttack, "LblPhysicalAttack");
    BIND(CHUDLabel, m_pLblAtkSpeed, "LblAtkSpeed");
    BIND(CHUDLabel, m_pLblStrongHitRate, "LblStrongHitRate");
    BIND(CHUDLabel, m_pLblHitRate, "LblHitRate");
    BIND(CHUDLabel, m_pLblPhyDodgeRate, "LblPhysicalDodgeRate");
    BIND(CHUDLabel, m_pLblMgcDodgeRate, "LblMagicDodgeRate");
    BIND(CHUDLabel, m_pLblPhyDef, "LblPhyDef");
    BIND(CHUDLabel, m_pLblMgcDef, "LblMgcDef");
    BIND(CHUDLabel, m_pLblPhyToughLv, "LblPhyTough");
    BIND(CHUDLabel, m_pLblMgcToughLv, "LblMgcTough");
    BIND(CHUDLabel, m_pLblSpouse, "Lblspouse");
    BIND(CHUDLabel, m_pLblSpouseName, "Lblname");
    BIND(CHUDButton, m_pBtnTurnLeft, "BtnTurnLeft");
    BIND(CHUDButton, m_pBtnTurnRight, "BtnTurnRight");
    BIND(CHUDButton, m_pBtnManualUpgrade, "BtnManualUpgrade");
    BIND(CHUDCheckBox, m_pChkShowFashion, "ChkShowFashion");
#undef BIND
    // The pictures are numbered from 0, hence the upper bound kStars - 1.
    if (!LoadControlArray(this, m_ui.m_pPicStar, "DlgProperty_PanelEquipment_PicStar_%d", 0, kStars - 1)) return false;
    for (CHUDWindow* star : m_ui.m_pPicStar) {
        star->SetSprite(kStarSprite);
        star->ShowSprite(0);
    }
    m_ui.m_pBtnTurnLeft->BindNativeEvent(this, HUDEvent::LeftPressed, &PanelPropertyEquipment::OnTurnPressed);
    m_ui.m_pBtnTurnRight->BindNativeEvent(this, HUDEvent::LeftPressed, &PanelPropertyEquipment::OnTurnPressed);
    m_ui.m_pBtnManualUpgrade->BindNativeEvent(this, HUDEvent::LeftPressed, &PanelPropertyEquipment::OnManualUpgrade);
    m_ui.m_pChkShowFashion->BindNativeEvent(this, HUDEvent::Checked, &PanelPropertyEquipment::OnShowFashion);
    // Both events lead to the same handler, which sends the state the box has at that moment
    // instead of flipping a value of its own.
    m_ui.m_pChkShowFashion->BindNativeEvent(this, HUDEvent::RightReleased, &PanelPropertyEquipment::OnShowFashion);
    return true;
}

void PanelPropertyEquipment::Update() {
    // Turning is work for a page on screen, so a page that the HUD walk does not reach skips it.
    if (!IsReachedByHUDWalk(this)) return;
    TurnStep();
}

void PanelPropertyEquipment::OnShow() {
    // The rotation is reset both on show and on hide, so a turn made during one viewing does not
    // carry over to the next.
    ResetModelRotation();
    DeferredRefreshPanel::OnShow();
}

void PanelPropertyEquipment::OnHide() {
    ResetModelRotation();
    DeferredRefreshPanel::OnHide();
}

// The parts argument is ignored: the figures are one block, and Refresh makes them all again
// whichever part was marked.
void PanelPropertyEquipment::RefreshParts(Parts) {
    Refresh();
}

// ---------------------------------------------------------------------------------------------------
// Messages

int PanelPropertyEquipment::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    // A refused login stops here, before the spouse line and trump slots are filled from the
    // player record. The return value is 1 for an id this page knows, even when the message is
    // dropped, and 0 for others.
    if (messageId == kMsgPlayerLogin && RefuseCutIntake(messageId, "PanelPropertyEquipment")) return 1;
    switch (messageId) {
        case kMsgPlayerLogin:
            UpdateSpouse();
            UpdateTrumpSlotTips();
            return 1;
        case kMsgPlayerLogout:
            // -1 means that the cap is not known. UpdateManualUpgrade waits until both have come
            // again, and clearing pending_ keeps a half-done hand-off from continuing with the
            // next character.
            serverMaxLevel_ = -1;
            autoUpgradeMaxLevel_ = -1;
            pending_ = Pending();
            return 1;
        case kMsgCharData:
        case kMsgCharUpdate:
            // The number of opened trump slots is a character attribute, so the tips follow
            // character data as well as message 802. Unlike the figures they are set at once, even
            // off screen.
            UpdateTrumpSlotTips();
            // Off screen, the figures are made again once, when the page is shown.
            RefreshOrMarkStale(kFiguresPart);
            if (g_pDlgProperty && g_pDlgProperty->GetTrumpPage()) g_pDlgProperty->GetTrumpPage()->NoteTrumpsChanged();
            UpdateManualUpgrade();
            return 1;
        case kMsgItemUpdate: {
            if (!reader) return 1;
            const auto container = static_cast<std::int32_t>(reader->TakeBits(32));
            const auto slot = static_cast<std::int32_t>(reader->TakeBits(32));
            // The overrun test comes after both reads and before either value is used, so a
            // message that ends early changes nothing. GetSlot also turns away a slot number that
            // has no control on this page.
            if (reader->Overrun() || container != kEquipment || !GetSlot(slot)) return 1;
            UpdateItemSlot(GetSlot(slot), kEquipment, slot);
            // Stars are worked out over the whole equipment container, so they are recomputed just
            // for slots that count towards them.
            if (IsLinkEquipSlot(slot)) UpdateStars();
            return 1;
        }
        case kMsgContainerUpdate: {
            if (!reader) return 1;
            const auto container = static_cast<std::int32_t>(reader->TakeBits(32));
            if (reader->Overrun() || container != kEquipment) return 1;
            // This message names a container but no slot, so all slots and the stars are redone.
            UpdateAllSlots();
            UpdateStars();
            return 1;
        }
        case kMsgTrumpInfo: {
            if (!reader) return 1;
            const auto container = static_cast<std::int32_t>(reader->TakeBits(32));
            const auto slot = static_cast<std::int32_t>(reader->TakeBits(32));
            if (reader->Overrun() || container != kEquipment || !GetSlot(slot)) return 1;
            UpdateItemSlot(GetSlot(slot), kEquipment, slot);
            return 1;
        }
        case kMsgGuiPlayer: {
            if (!reader) return 1;
            // The object goes into a local first. If the message turns out to be cut short, model_
            // and the preview keep the model they had.
            const engine::HOBJECT model = reader->TakeObject();
            if (RefuseCutMessage(*reader, messageId, "PanelPropertyEquipment")) return 1;
            model_ = model;
            if (m_ui.m_pMpicPreview) m_ui.m_pMpicPreview->SetModel(model_, true);
            return 1;
        }
        case kMsgEquipSwap: {
            if (!reader) return 1;
            const auto kind = static_cast<std::int32_t>(reader->TakeBits(32));
            if (kind != kSwapEquip && kind != kSwapTrump) return 1;
            // The value is not needed, but reading it moves the reader past the field. Without
            // this call the slot numbers below would be taken from the wrong bits.
            ReadGuidField(*reader);
            const auto bagSlot = static_cast<std::int32_t>(reader->TakeBits(32));
            const auto container = static_cast<std::int32_t>(reader->TakeBits(32));
            const auto slot = static_cast<std::int32_t>(reader->TakeBits(32));
            if (reader->Overrun() || container != kEquipment) return 1;
            // The records are read as they stand after the swap: the new item already lies in the
            // body slot and the replaced one in the bag slot. The bag lookup gives null when
            // nothing was replaced.
            const ItemInstanceRecord* now = ItemAt(kEquipment, slot);
            const ItemInstanceRecord* was = ItemAt(ItemContainer::kBag, bagSlot);
            if (kind == kSwapEquip)
                ShowEquipChange(now, was);
            else
                ShowTrumpChange(now, was);
            return 1;
        }
        case kMsgServerMaxLevel:
        case kMsgAutoUpgradeMax: {
            if (!reader) return 1;
            // Both cap messages carry a single level, and the message id decides which field takes
            // it. The button is judged again after either one, as they may come in any order.
            const auto level = static_cast<std::int32_t>(reader->TakeBits(32));
            if (reader->Overrun()) return 1;
            (messageId == kMsgServerMaxLevel ? serverMaxLevel_ : autoUpgradeMaxLevel_) = level;
            UpdateManualUpgrade();
            return 1;
        }
        case kMsgTrumpSlots:
            UpdateTrumpSlotTips();
            return 1;
        case kMsgLevelUpA:
        case kMsgLevelUpB:
            UpdateManualUpgrade();
            return 1;
        case kMsgSpouse:
            UpdateSpouse();
            return 1;
        default:
            return 0;
    }
}

// ---------------------------------------------------------------------------------------------------
// Texts, slots and stars

void PanelPropertyEquipment::Refresh() {
    const PlayerRecord* me = LocalPlayer();
    // m_pLblGang is the first label bound, so its being set stands for the layout being loaded.
    if (!me || !m_ui.m_pLblGang) return;
    m_ui.m_pChkShowFashion->SetCheck(me->Attr(kAttrShowFashion) != 0 ? 1 : 0);
    CHUDString text;
    if (!me->gangName.empty())
        m_ui.m_pLblGang->SetCaption(FormatHUDStringArg(text, "IDS_DLG_PROPERTY_EQUIPMENT_GANG", hints::Wide(me->gangName)));
    else
        m_ui.m_pLblGang->SetCaption(CHUDString());
    SetLabelIntText(m_ui.m_pLblFight, "IDS_DLG_PROPERTY_EQUIPMENT_TOTAL_ATTACK", me->Attr(kAttrTotalFight));
    SetLabelIntText(m_ui.m_pLblLevel, "IDS_DLG_PROPERTY_EQUIPMENT_LEVEL", me->Level());
    // The attribute is a fraction and the label wants a percentage: 1.25 is shown as 125.
    SetLabelFloatText(m_ui.m_pLblAtkSpeed, "IDS_DLG_PROPERTY_VALUE_ATTACK_SPEED", me->AttrF(kAttrAttackSpeed) * 100.0f);
    SetLabelIntText(m_ui.m_pLblPhyDef, "IDS_DLG_PROPERTY_VALUE_PHYSICAL_DEF", me->Attr(kPhysicalDefence));
    SetLabelIntText(m_ui.m_pLblMgcDef, "IDS_DLG_PROPERTY_VALUE_MAGIC_DEF", me->Attr(kMagicDefence));
    SetLabelIntText(m_ui.m_pLblPhyToughLv, "IDS_DLG_PROPERTY_VALUE_PHYSICAL_TOUGH_LEVEL", me->Attr(kPhysicalTough));
    SetLabelIntText(m_ui.m_pLblMgcToughLv, "IDS_DLG_PROPERTY_VALUE_MAGIC_TOUGH_LEVEL", me->Attr(kMagicTough));

    const std::int32_t profession = me->Attr(PlayerRecord::kProfession);
    const std::int32_t level = me->Level();
    const LevelRow* row = g_pDataTemplate ? g_pDataTemplate->GetLevelAttributeRow(profession, level) : nullptr;
    // The labels above need the player record alone and are already filled. The rates below also
    // need the level row for this profession and level; without it they keep their earlier text.
    if (!row) return;
    const bool physical = IsPhysicalProfession(profession);
    const School& s = physical ? kPhysical : kMagic;
    // Base is read as a float and points as an integer. The factor comes from the level row, so
    // the same points can give a different rate at another level.
    auto rate = [me](int base, int points, float factor, int multiplier) {
        return static_cast<float>(ComputeRatePercent(me->AttrF(base), me->Attr(points), factor, multiplier));
    };
    // Attack, hit and strong hit are shown for the player's own school, so the attribute ids, text
    // keys and row factors must all switch together on the same flag.
    m_ui.m_pLblAttack->SetCaption(FormatHUDStringInt2(
        text, physical ? "IDS_DLG_PROPERTY_EQUIPMENT_PHYSICAL_ATTACK" : "IDS_DLG_PROPERTY_EQUIPMENT_MAGIC_ATTACK",
        me->Attr(s.attackMin), me->Attr(s.attackMax)));
    SetLabelFloatText(m_ui.m_pLblHitRate,
                      physical ? "IDS_DLG_PROPERTY_EQUIPMENT_PHYSICAL_HIT_RATE" : "IDS_DLG_PROPERTY_EQUIPMENT_MAGIC_HIT_RATE",
                      rate(s.hitBase, s.hitLevel, physical ? row->physicalHitFactor : row->magicHitFactor, kHitMultiplier));
    SetLabelFloatText(m_ui.m_pLblStrongHitRate,
                      physical ? "IDS_DLG_PROPERTY_EQUIPMENT_PHYSICAL_STRONG_HIT_RATE"
                               : "IDS_DLG_PROPERTY_EQUIPMENT_MAGIC_STRONG_HIT_RATE",
                      rate(s.strongBase, s.strongLevel,
                           physical ? row->physicalStrongHitFactor : row->magicStrongHitFactor, 1));
    // Dodge is shown against both schools whatever the profession, so these two lines name
    // kPhysical and kMagic directly instead of using s.
    SetLabelFloatText(m_ui.m_pLblPhyDodgeRate, "IDS_DLG_PROPERTY_EQUIPMENT_PHYSICAL_DODGE_RATE",
                      rate(kPhysical.dodgeBase, kPhysical.dodgeLevel, row->physicalDodgeFactor, 1));
    SetLabelFloatText(m_ui.m_pLblMgcDodgeRate, "IDS_DLG_PROPERTY_EQUIPMENT_MAGIC_DODGE_RATE",
                      rate(kMagic.dodgeBase, kMagic.dodgeLevel, row->magicDodgeFactor, 1));
}

void PanelPropertyEquipment::UpdateTrumpSlotTips() {
    const PlayerRecord* me = LocalPlayer();
    if (!me) return;
    const int count = GetEquipSlotCount(kTrumpSlot);
    const std::int32_t opened = me->Attr(kAttrOpenedTrumps);
    for (int i = 0; i < count; ++i) {
        HUDSlot* slot = GetSlot(kTrumpSlot + i);
        if (!slot) continue;
        // Slots open in order from the first. With opened at 1, slot 11 is enabled while 12 and 13
        // are disabled and get their own tips. With opened at 0, slot 11 is disabled too but keeps
        // the tip it had.
        if (i < opened) {
            slot->Enable(1);
            SetTipsIfChanged(slot, GetHUDString("IDS_DLG_PROPERTY_EQUIPMENT_TIP_TRUMP"));
            continue;
        }
        slot->Enable(0);
        if (i == 1) SetTipsIfChanged(slot, GetHUDString("IDS_DLG_PROPERTY_EQUIPMENT_TIP_TRUMP_1"));
        if (i == 2) SetTipsIfChanged(slot, GetHUDString("IDS_DLG_PROPERTY_EQUIPMENT_TIP_TRUMP_2"));
    }
}

void PanelPropertyEquipment::UpdateSpouse() {
    const PlayerRecord* me = LocalPlayer();
    if (!me || !m_ui.m_pLblSpouse || !m_ui.m_pLblSpouseName) return;
    // The spouse's name is taken from titleText. An empty text means there is none, and both
    // labels are cleared so that an earlier name does not stay.
    if (me->titleText.empty()) {
        m_ui.m_pLblSpouse->SetCaption(CHUDString());
        m_ui.m_pLblSpouseName->SetCaption(CHUDString());
        return;
    }
    CHUDString text;
    m_ui.m_pLblSpouse->SetCaption(GetHUDString("IDS_DLG_PROPERTY_EQUIPMENT_SPOUSE"));
    m_ui.m_pLblSpouseName->SetCaption(
        FormatHUDStringArg(text, "IDS_DLG_PROPERTY_EQUIPMENT_SPOUSENAME", hints::Wide(me->titleText)));
}

void PanelPropertyEquipment::UpdateAllSlots() {
    for (int i = 0; i < kSlotCount; ++i)
        if (m_ui.m_pSlotEquit[i]) UpdateItemSlot(m_ui.m_pSlotEquit[i], kEquipment, i);
}

void PanelPropertyEquipment::UpdateStars() {
    LinkEquipLevels levels;
    // Without an item store levels keeps its default values, and the pictures are still updated
    // from those.
    if (g_pItemDAO) ComputeLinkEquipLevels(g_pItemDAO->GetContainer(kEquipment), &levels);
    ShowLinkEquipStarPictures(m_ui.m_pPicStar, kStars, levels);
}

// Counts the star pictures that are visible now, so it reports what was last drawn and not a fresh
// computation from the items.
int PanelPropertyEquipment::GetShownStars() const {
    int shown = 0;
    for (CHUDWindow* star : m_ui.m_pPicStar)
        if (star && star->IsVisible()) ++shown;
    return shown;
}

// ---------------------------------------------------------------------------------------------------
// Manual level-up and the fashion switch

void PanelPropertyEquipment::UpdateManualUpgrade() {
    const PlayerRecord* me = LocalPlayer();
    // Until both caps are known the button is left as it is, neither enabled nor disabled.
    if (serverMaxLevel_ == -1 || autoUpgradeMaxLevel_ == -1 || !me || !m_ui.m_pBtnManualUpgrade) return;
    const auto level = static_cast<std::uint32_t>(me->Level());
    // The level must be below the server's cap and at or past the automatic one. With caps of 80
    // and 60, level 59 fails the second test, level 60 passes both, and level 80 fails the first.
    const bool below = level < static_cast<std::uint32_t>(serverMaxLevel_);
    const bool past = level >= static_cast<std::uint32_t>(autoUpgradeMaxLevel_);
    // Experience is compared as a 64-bit value with the amount GetExpForLevel gives for the next
    // level: at level 60 the player needs that of level 61.
    const bool enough = me->AttrU64(PlayerRecord::kExperience) >=
                        GetExpForLevel(me->Attr(PlayerRecord::kProfession), me->Level() + 1);
    m_ui.m_pBtnManualUpgrade->Enable(below && past && enough ? 1 : 0);
}

void PanelPropertyEquipment::OnManualUpgrade(CHUDEventArgs*) {
    // The request is sent from the OK callback. No cancel callback is given, as there is no state
    // to undo.
    TZorMessageBox_Confirm(this, &PanelPropertyEquipment::OnUpgradeConfirmed, nullptr, CHUDString(),
                           GetHUDString("IDS_UPGRADE_CONFIRM"), GetDesktop());
}

void PanelPropertyEquipment::OnUpgradeConfirmed(TZorMessageBox*) {
    RequestCharOperation(kOpLevelUp, 0, 0);
}

// Only asks for the change. Refresh sets the box from the player record, so if the record does not
// follow, the next refresh puts the box back.
void PanelPropertyEquipment::OnShowFashion(CHUDEventArgs*) {
    if (m_ui.m_pChkShowFashion) RequestCharOperation(kOpShowFashion, m_ui.m_pChkShowFashion->GetCheck() ? 1 : 0, 0);
}

// ---------------------------------------------------------------------------------------------------
// Turning the model

void PanelPropertyEquipment::OnTurnPressed(CHUDEventArgs*) {
    // The press hands over its time before TurnStep begins to step with the same clock.
    turn_.Press(EngineTime());
    // Socket tracking is switched off while the player turns the model, and ResetModelRotation
    // switches it on again.
    if (m_ui.m_pMpicPreview) m_ui.m_pMpicPreview->SetTrackSocket(0);
}

void PanelPropertyEquipment::TurnStep() {
    // Polls the two buttons at each update instead of waiting for events, so the model goes on
    // turning for as long as one is held.
    if (!IsVisible() || !m_ui.m_pBtnTurnLeft || !m_ui.m_pBtnTurnRight) return;
    const bool left = m_ui.m_pBtnTurnLeft->IsLeftButtonPressed();
    const bool right = m_ui.m_pBtnTurnRight->IsLeftButtonPressed();
    if (!left && !right) return;
    turn_.Step(left, right, EngineTime());
    const engine::HOBJECT model = m_ui.m_pMpicPreview ? m_ui.m_pMpicPreview->GetModel() : engine::kNullObject;
    // The angles have been stepped by now, so they move on even while there is no model to apply
    // them to.
    if (!model || !g_pLTClient || !g_pLTCommon) return;
    engine::LTRotation rotation;
    // The rotation is built from the full angles kept in turn_, not from this step's difference,
    // so applying it again does not add up and a newly set model takes the same pose.
    g_pLTCommon->RotationFromEuler(rotation, turn_.pitch, turn_.yaw, turn_.roll);
    g_pLTClient->TurnObjectTo(model, rotation);
}

void PanelPropertyEquipment::ResetModelRotation() {
    // The angles are cleared even when there is no preview or model, so a later turn starts
    // afresh.
    turn_.Reset();
    if (!m_ui.m_pMpicPreview) return;
    const engine::HOBJECT model = m_ui.m_pMpicPreview->GetModel();
    if (model && g_pLTClient) g_pLTClient->TurnObjectTo(model, engine::LTRotation());
    m_ui.m_pMpicPreview->SetTrackSocket(1);
}

// ---------------------------------------------------------------------------------------------------
// Taking equipment off

HUDSlot* PanelPropertyEquipment::SlotOf(CHUDWindow* sender) const {
    // Compares control ids and not pointers, and gives null for a sender that is not one of the
    // body slots.
    if (!sender) return nullptr;
    for (HUDSlot* slot : m_ui.m_pSlotEquit)
        if (slot && slot->GetID() == sender->GetID()) return slot;
    return nullptr;
}

void PanelPropertyEquipment::OnSlotRightClick(CHUDEventArgs* args) {
    HUDSlot* slot = SlotOf(args ? args->sender : nullptr);
    if (!slot) return;
    const ItemInstanceRecord* item = ItemAt(kEquipment, slot->slotIndex);
    const ItemTemplate* t = TemplateOf(item);
    // The empty slot is tested first, so clicking it does not bring up the notice that
    // IsPlayerDead(true) shows to a dead player.
    if (!t || bagitems::IsPlayerDead(true)) return;
    // While the alteration window is visible, a right-click on equipment means handing it over.
    // The return covers a locked item as well, so it does not fall through to the plain move into
    // the bag.
    if (t->kind == kKindEquipment && IsVisibleWindow(g_pDlgItemAlteration)) {
        // Kind 1 names no target, hence -1 for container and slot; the alteration page decides
        // where the item goes.
        if (CheckItemNotLocked(item)) StartAlteration(1, item, slot, -1, -1);
        return;
    }
    if (t->kind == kKindTrump && g_pDlgTrumpSynthesize) g_pDlgTrumpSynthesize->ForgetPendingUnequips();
    const HeldItem held(item);
    if (t->kind == kKindPartner &&
        !HUDAskConsent(GetHUDString("IDS_DLG_PACKAGE_CHANGEFELLOW_CONFIRM"), CHUDString(), kOkCancel))
        return;
    // The question may have run frames: the same item, by its key, or nothing.
    item = held.Find();
    if (!item) return;
    const int free = g_pItemDAO ? g_pItemDAO->FindFreeSlot(ItemContainer::kBag) : -1;
    // -1 stands for a full bag and also for an absent item store, and both end with the same
    // message.
    if (free == -1) {
        PromptService_Instance().ShowErrorMessage(kErrorBagFull);
        return;
    }
    MoveItemRecord(item, ItemContainer::kBag, free);
}

void PanelPropertyEquipment::OnSlotDragOver(CHUDDragArgs* args) {
    if (!args) return;
    // The drop is refused first, so any early return below leaves it refused and just the accepted
    // cases need to set the flag.
    args->SetResultFlag(HUDDragResult::Accept, false);
    CHUDWindow* target = args->target;
    if (!args->data || args->data->GetDragType() != SlotDragKind::kSlot || !target || target == args->source) return;
    // Accepted without looking at the item, since the checks for a card are made when the item is
    // dropped.
    if (target->GetTypeID() == kTrumpCardType) {
        args->SetResultFlag(HUDDragResult::Accept, true);
        return;
    }
    auto* slot = dynamic_cast<HUDSlot*>(target);
    // The window must be a HUDSlot by class and an item slot by type id, be enabled, and belong to
    // a container that takes worn items.
    if (!slot || target->GetTypeID() != kItemSlotType || !slot->IsSlotEnabled() || !AcceptsEquipmentDrop(slot->slotTag))
        return;
    // Every drag-over of a dead player shows the notice again, as the bag's does.
    if (bagitems::IsPlayerDead(true)) return;
    args->SetResultFlag(HUDDragResult::Accept, true);
}

void PanelPropertyEquipment::OnSlotDrop(CHUDDragArgs* args) {
    if (!args) return;
    auto* source = dynamic_cast<HUDSlot*>(args->source);
    if (!source) return;
    // The drag ran frames since the pick-up: the item carried, still in its equipment slot, or nothing.
    const ItemInstanceRecord* item = FindCarriedItem(args->data, "equipment drop");
    // An item that has meanwhile left the equipment container is treated like one that is gone:
    // the cursor is freed and nothing is moved.
    if (item && item->container != kEquipment) item = nullptr;
    if (!item) {
        bagitems::ReleaseCursor();
        args->SetResultFlag(bagitems::kHandled, false);
        return;
    }
    CHUDWindow* target = args->target;
    if (target && target->GetTypeID() == kTrumpCardType) {
        // The card checks the trump and asks to take it off first.
        if (CheckItemNotLocked(item)) PutSlotTrumpIntoCard(source, dynamic_cast<HUDTrumpCard*>(target));
        return;
    }
    // Dropped over no window: the item stays on the body, and the flag reports the drop as not
    // handled.
    if (!target) {
        args->SetResultFlag(bagitems::kHandled, false);
        return;
    }
    auto* slot = dynamic_cast<HUDSlot*>(target);
    if (!slot || !item) return;
    // Kind 2 names the exact target slot. The source slot goes along because the item must pass
    // through the bag before it can be placed.
    if (args->data && args->data->GetDragType() == SlotDragKind::kSlot && IsAlterationContainer(slot->slotTag)) {
        if (CheckItemNotLocked(item)) StartAlteration(2, item, source, slot->slotTag, slot->slotIndex);
        return;
    }
    if (g_pDaoFellow && g_pDaoFellow->FindFellowByItem(item->guid)) {
        // The key is taken while the record is still known to be good. The question may run
        // frames, so the item is found again by that key, and the cursor is freed before the box
        // opens.
        const HeldItem held(item);
        bagitems::ReleaseCursor();
        if (!HUDAskConsent(GetHUDString("IDS_DLG_PACKAGE_CHANGEFELLOW_CONFIRM"), CHUDString(), kOkCancel)) return;
        item = held.Find();
        if (!item) return;
    }
    MoveItemRecord(item, slot->slotTag, slot->slotIndex);
    args->SetResultFlag(bagitems::kHandled, true);
}

// ---------------------------------------------------------------------------------------------------
// Handing equipped items to the item alteration window

void PanelPropertyEquipment::StartAlteration(int kind, const ItemInstanceRecord* item, HUDSlot* source,
                                             std::int32_t targetContainer, std::int32_t targetSlot) {
    if (!item || !source) return;
    // Kind 1 asks whether the page can take the item anywhere, kind 2 whether the named slot can
    // take it.
    const int fits = kind == 1 ? CanPutItemIntoAlterationPage(item)
                               : CanDropItemIntoAlterationSlot(targetContainer, source->slotIndex, targetSlot);
    // A second hand-off is refused while a box is open, because it would overwrite pending_ and
    // the answer would then apply to another item than the one asked about.
    if (!fits || !CheckItemMovable(item) || IsAlterationBoxOpen()) return;
    // Filled before the box is made, since both callbacks work from pending_.
    pending_ = Pending();
    pending_.kind = kind;
    pending_.guid = item->guid;
    pending_.source = source;
    pending_.targetContainer = targetContainer;
    pending_.targetSlot = targetSlot;
    alterationBox_ = TZorMessageBox_Confirm(this, &PanelPropertyEquipment::OnAlterationConfirmed,
                                            &PanelPropertyEquipment::OnAlterationCancelled, CHUDString(),
                                            GetHUDString("IDS_PNLPROPEQUIP_MESSAGE_BOX"), GetDesktop());
    // The box can go away without telling this page. The token expires with it, and is tested
    // before the raw pointer is used.
    alterationBoxLife_ = alterationBox_ ? alterationBox_->GetLifeToken() : std::weak_ptr<const char>();
}

void PanelPropertyEquipment::OnAlterationConfirmed(TZorMessageBox*) {
    if (pending_.kind == 0 || !pending_.source) return;
    const ItemInstanceRecord* item = ItemAt(kEquipment, pending_.source->slotIndex);
    const int free = g_pItemDAO ? g_pItemDAO->FindFreeSlot(ItemContainer::kBag) : -1;
    // With no free bag slot nothing is moved. The record stays unconfirmed, so ContinueAlteration
    // passes over it, and the next StartAlteration replaces it.
    if (free == -1) {
        if (g_pDlgMiddlePrompt)
            g_pDlgMiddlePrompt->AddRollingMessage(GetHUDString("IDS_PNLPROPEQUIP_PACK_FULL"), static_cast<std::int32_t>(0xFFFF0000u));
        return;
    }
    // The slot may hold another item by now: only the one asked about goes.
    if (!item || item->guid != pending_.guid || !MoveItemRecord(item, ItemContainer::kBag, free)) {
        pending_ = Pending();
        return;
    }
    pending_.bagSlot = free;
    // Set once the move has been asked for. This is what lets ContinueAlteration act; it
    // recognises the item by its guid and not by the bag slot number noted above.
    pending_.confirmed = true;
}

void PanelPropertyEquipment::OnAlterationCancelled(TZorMessageBox*) {
    // A box closed without OK ends the hand-off: a later item arriving in the bag is not the player's choice
    // (an unconfirmed record is never continued either way).
    pending_ = Pending();
}

bool PanelPropertyEquipment::IsAlterationBoxOpen() const {
    // The order matters: the token is tested before IsVisible is called, as the pointer may lead
    // to a destroyed box.
    return alterationBox_ && !alterationBoxLife_.expired() && alterationBox_->IsVisible();
}

// Second half of the hand-off, given a bag slot. If the slot holds some other item, pending_ is
// kept and goes on waiting for the right one.
void PanelPropertyEquipment::ContinueAlteration(HUDSlot* bagSlot) {
    if (pending_.kind == 0 || !pending_.confirmed || !bagSlot) return;
    const ItemInstanceRecord* item = ItemAt(ItemContainer::kBag, bagSlot->slotIndex);
    // Empty guids are turned away first, since two empty ones would compare equal and let the
    // wrong item through.
    if (!item || item->guid.empty() || item->guid != pending_.guid) return;
    // The record is copied and cleared before the item is placed, so a bag update set off by the
    // placing cannot run the same hand-off twice.
    const Pending done = pending_;
    pending_ = Pending();
    if (done.kind == 1)
        PutItemIntoAlterationPage(item);
    else
        DropItemIntoAlterationSlot(done.targetContainer, bagSlot->slotIndex, done.targetSlot);
}

// ---------------------------------------------------------------------------------------------------
// Change lines

void PanelPropertyEquipment::ShowChangeLine(const char* key, float difference) {
    // Differences within the threshold on either side of zero get no line. Written as a negated
    // test, it also drops a value that is not a number, for which both comparisons fail.
    if (!(difference > kEquipChangeThreshold || difference < -kEquipChangeThreshold)) return;
    CHUDRoller* line = nullptr;
    for (CHUDRoller* candidate : changeLines_)
        if (!candidate->IsVisible()) {
            line = candidate;
            break;
        }
    if (!line) {
        const HUD_POSITION at = m_ui.m_pMpicPreview ? m_ui.m_pMpicPreview->GetPos() : HUD_POSITION(0, 0);
        // A new line is placed below the existing ones, counted from the top of the model picture:
        // with two lines in the list the third starts 50 lower. It keeps that place when it is
        // used again.
        const int y = at.y + kLineStep * static_cast<int>(changeLines_.size());
        line = new CHUDRoller(this, -1, HUD_RECT(at.x, y, GetSize().width, kLineHeight));
        line->SetExistTime(kLineExistMs);
        line->SetFadeTime(kLineFadeMs);
        line->SetMaxMessage(1);
        line->SetThroughOver(1);
        CHUDRes& res = CHUDRes_Instance();
        line->SetFontStyle(res.GetFontStyle(kLineFont));
        line->SetColorStyle(res.GetColorStyle(kLineColourStyle));
        changeLines_.push_back(line);
    }
    const std::uint32_t colour = CHUDRes_Instance().GetColor(difference > 0 ? kGainColour : kLossColour);
    CHUDString text;
    // A reused line may still hold its former text, so it is emptied before the new one is added.
    line->Clear();
    line->AddMessage(FormatHUDStringFloat(text, key, static_cast<double>(difference)), colour);
    line->Show(1);
}

void PanelPropertyEquipment::ShowEquipChange(const ItemInstanceRecord* newItem, const ItemInstanceRecord* replaced) {
    // Hiding the old lines frees their rollers, so the new change starts again at the top one. It
    // comes before the tests below, so old lines vanish even when there is nothing new to show.
    for (CHUDRoller* line : changeLines_) line->Show(0);
    const PlayerRecord* me = LocalPlayer();
    if (!newItem || !me) return;
    // The profession decides which school's differences are listed, by the same rule Refresh uses
    // for the figures.
    const bool physical = IsPhysicalProfession(me->Attr(PlayerRecord::kProfession));
    for (const EquipChangeLine& line : ComputeEquipChangeLines(newItem, replaced, physical))
        ShowChangeLine(line.key, line.difference);
}

// Works like ShowEquipChange but without the player record, as trump lines do not depend on the
// profession here.
void PanelPropertyEquipment::ShowTrumpChange(const ItemInstanceRecord* newItem, const ItemInstanceRecord* replaced) {
    for (CHUDRoller* line : changeLines_) line->Show(0);
    for (const EquipChangeLine& line : ComputeTrumpChangeLines(newItem, replaced))
        ShowChangeLine(line.key, line.difference);
}
