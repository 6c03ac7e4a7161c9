/*
 * Runs the trump page: one of three worn trumps is shown in detail, next to the player's spirit,
 * stored experience and cultivation countdown. Data layer messages enter through OnMessage, which
 * either redraws at once or marks a part stale for RefreshParts while the page is off screen. The
 * selected place lives in selection_ and in the trump slot's slotIndex, and the two have to change
 * together, since the click, drag and abandon handlers turn them into equipment places 11 to 13.
 * Player actions only send requests; the page changes when the answering messages arrive. Controls
 * are null until OnLayoutLoaded has run, although subscriptions start in the constructor.
 */
#include "GuiInterfaces/character/PanelPropertyTrump.h"

#include "GuiInterfaces/character/PanelPropertyEquipment.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "game/common/LocalPlayer.h"
#include "game/items/HeldItem.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SlotDragData.h"
#include "game/slots/SlotObjectFactory.h"
#include "game/slots/SpellSlotObject.h"
#include "GuiInterfaces/trumps/DlgTrumpShortcutBar.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/ItemTemplate.h"
#include "datalayer/SpellTemplate.h"
#include "engine/ILTClient.h"
#include "engine/LTMessage.h"
#include "game/common/PropertyValues.h"
#include "GuiInterfaces/common/TrumpExpRequests.h"
#include "game/common/utlFormat.h"
#include "game/hints/HintText.h"
#include "GuiInterfaces/items/BagItemDrop.h"
#include "game/items/ItemLocations.h"
#include "GuiInterfaces/items/ItemRequests.h"
#include "game/richtext/TooltipConventions.h"
#include "game/screens/TrumpExpHelpers.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDDurationText.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"
#include "services/text/FormatText.h"
#include "shell/DataLayer.h"
#include "shell/EngineInterfaces.h"
#include "shell/GameMessageIds.h"
#include "shell/ShellMessages.h"

// Set by the constructor and cleared by the destructor, so other code has to test it for null
// before use.
PanelPropertyTrump* g_pPanelPropertyTrump = nullptr;

namespace {
constexpr const char* kLogFile = "GuiInterfaces\\PanelPropertyTrump";

constexpr std::uint32_t kMsgItemUpdate = 258;      // INLMSG_ITEM_INSTANCE_UPDATE
constexpr std::uint32_t kMsgDetailClear = 406;     // INLMSG_TRUMP_DETAIL_CLEAR
constexpr std::uint32_t kMsgNazariteState = 408;   // INLMSG_NAZARITE_STATE
constexpr std::uint32_t kMsgTrumpInfo = 417;       // INLMSG_TRUMP_INFO_UPDATE
// The constructor and the destructor both walk this list, so each subscription has its matching
// removal. An id added here also needs a case in OnMessage, or it falls through to the default and
// returns 0.
constexpr std::uint32_t kMessages[] = {kMsgPlayerLogout, kMsgCharData,      kMsgCharUpdate, kMsgItemUpdate,
                                       kMsgContainerUpdate, kMsgTrumpInfo, kMsgDetailClear, kMsgTrumpState,
                                       kMsgNazariteState};
constexpr std::uint32_t kMsgRequestNazarite = 414; // INLMSG_TRUMP_REQUESTNAZARITE
constexpr std::uint32_t kMsgRequestAbandon = 415;  // INLMSG_TRUMP_REQUESTABANDBON

constexpr int kEquipment = 1;
// Serves two ways: as the kind given to GetEquippedItem together with an index of 0 to 2, and as
// the base of the absolute place, so index 2 is place 13.
constexpr int kTrumpKind = 11;   // the equipment kind of trumps, and the first trump place
constexpr int kItemSlotType = 49;
constexpr std::uint32_t kGreyed = 4; // slot object state flag
constexpr int kTrumpLevelTable = 8;
constexpr int kSpiritShortStyle = 1107;
constexpr int kPlainStyle = 10000;
constexpr int kFinestSeconds = 3;

// Indexes for PlayerRecord::Attr.
enum : int {
    kAttrOpenedTrumps = 26,
    kAttrSpirit = 41,
    kAttrStorageExp = 127,
    kAttrCultivateTime = 128,
    kAttrMaxSpirit = 154,
};

// The position in this table is the bit number in TrumpTemplate::typeFlags, so the order matters,
// and the length has to agree with the bound of 5 in ShowDetails.
const char* const kTypeKeys[] = {"IDS_DLG_PROPERTY_TALISMAN_TYPE_PHYSICAL_ATTACK",
                                 "IDS_DLG_PROPERTY_TALISMAN_TYPE_MAGIC_ATTACK",
                                 "IDS_DLG_PROPERTY_TALISMAN_TYPE_PHYSICAL_DEF",
                                 "IDS_DLG_PROPERTY_TALISMAN_TYPE_MAGIC_DEF", "IDS_DLG_PROPERTY_TALISMAN_TYPE_HP"};

// Null covers three cases that callers treat alike: no item worn, no trump table yet, and an item
// for which the table has no record. The lookup goes by the item's guid, not by its place.
const TrumpRecord* TrumpOf(const ItemInstanceRecord* item) {
    return item && g_pTrumpSpec ? g_pTrumpSpec->GetTrump(item->guid) : nullptr;
}

// Looks up a format string by key and fills it with the arguments. A null label is skipped, so
// callers need not test each one. Arguments keep their own types on the way to the formatter, so
// every call with the same key should pass the same types.
template <typename... Args>
void SetKeyText(CHUDLabel* label, const char* key, const Args&... args) {
    if (!label) return;
    CHUDString text;
    label->SetCaption(FormatTextW(text, GetHUDString(key), args...));
}

// Compares the serialized form, so two records are equal when every field that ToBytes writes is
// equal.
bool SameRecord(const TrumpRecord& a, const TrumpRecord& b) {
    return a.ToBytes() == b.ToBytes();
}
} // namespace

// Messages can arrive from here on, before the layout is loaded. That is why the refresh and clear
// methods first test one of the bound controls for null.
PanelPropertyTrump::PanelPropertyTrump(CHUDWindow* parent) : DeferredRefreshPanel(parent) {
    g_pPanelPropertyTrump = this;
    for (std::uint32_t id : kMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PanelPropertyTrump::OnMessage));
}

PanelPropertyTrump::~PanelPropertyTrump() {
    for (std::uint32_t id : kMessages) DataLayer_Instance().Unsubscribe(id, this);
    // The test keeps the pointer of a newer page, should one have been created before this one is
    // destroyed.
    if (g_pPanelPropertyTrump == this) g_pPanelPropertyTrump = nullptr;
}

bool PanelPropertyTrump::OnLayoutLoaded() {
// Neighbouring string literals are joined, so "LblName" is looked up in the layout as
// "DlgProperty_PanelTrump_LblName". The names have to match the layout character for character.
#define BIND(T, member, name) ZOR_BIND_PANEL_CONTROL(T, m_ui.member, "DlgProperty_PanelTrump_" name, kLogFile)
    BIND(CHUDLabel, m_pLblStorageExp, "LblStorageExp");
    BIND(CHUDLabel, m_pLblCultivateTime, "LblCultivateTime");
    BIND(CHUDLabel, m_pLblSpiritValue, "LblSpiritValue");
    BIND(CHUDLabel, m_pLblName, "LblName");
    BIND(CHUDLabel, m_pLblType, "LblType");
    BIND(CHUDLabel, m_pLblLevel, "LblLevel");
    BIND(CHUDLabel, m_pLblMutationLevel, "LblMutationLevel");
    BIND(CHUDLabel, m_pLblNeedExp, "LblNeedExp");
    BIND(CHUDLabel, m_pLblLevelLimit, "LblLevelLimit");
    BIND(CHUDLabel, m_pLblTitleLimit, "LblTitleLimit");
    BIND(CHUDLabel, m_pLblSpiritConsume, "LblSpiritConsume");
    BIND(CHUDLabel, m_pLblGenius, "LblGenius");
    BIND(CHUDLabel, m_pLblComposeTimes, "LblComposeTimes");
    BIND(CHUDLabel, m_pLblRemainComposeTimes, "LblRemainComposeTimes");
    BIND(CHUDLabel, m_pLblPhysicalAttack, "LblPhysicalAttack");
    BIND(CHUDLabel, m_pLblAptitudePhysicalAttack, "LblAptitudePhysicalAttack");
    BIND(CHUDLabel, m_pLblMagicAttack, "LblMagicAttack");
    BIND(CHUDLabel, m_pLblAptitudeMagicAttack, "LblAptitudeMagicAttack");
    BIND(CHUDLabel, m_pLblPhysicalDefend, "LblPhysicalDefend");
    BIND(CHUDLabel, m_pLblAptitudePhysicalDefend, "LblAptitudePhysicalDefend");
    BIND(CHUDLabel, m_pLblMagicDefend, "LblMagicDefend");
    BIND(CHUDLabel, m_pLblAptitudeMagicDefend, "LblAptitudeMagicDefend");
    BIND(CHUDLabel, m_pLblHPRegain, "LblHPRegain "); // the layout's name ends in a blank
    BIND(CHUDLabel, m_pLblAptitudeHP, "LblAptitudeHP");
    BIND(CHUDLabel, m_pLblTrumpFightValue, "LblTrumpFightVslue");
    BIND(CHUDButton, m_pBtnCultivate, "BtnCultivate");
    BIND(HUDSlot, m_pSlotTrump, "SlotTrump");
    BIND(HUDSlot, m_pSlotSpell[0], "SlotSpell0");
    BIND(HUDSlot, m_pSlotSpell[1], "SlotSpell1");
    BIND(HUDSlot, m_pSlotSpell[2], "SlotSpell2");
    BIND(CHUDLabel, m_pLblSpell[0], "LblSpell0");
    BIND(CHUDLabel, m_pLblSpell[1], "LblSpell1");
    BIND(CHUDLabel, m_pLblSpell[2], "LblSpell2");
    BIND(CHUDLabel, m_pLblSpellLevel[0], "LblSpellLevel0");
    BIND(CHUDLabel, m_pLblSpellLevel[1], "LblSpellLevel1");
    BIND(CHUDLabel, m_pLblSpellLevel[2], "LblSpellLevel2");
    BIND(CHUDRadioButton, m_pRadTrump[0], "RadTrump0");
    BIND(CHUDRadioButton, m_pRadTrump[1], "RadTrump1");
    BIND(CHUDRadioButton, m_pRadTrump[2], "RadTrump2");
    BIND(CHUDButton, m_pBtnAbandon[0], "BtnLost0");
    BIND(CHUDButton, m_pBtnAbandon[1], "BtnLost1");
    BIND(CHUDButton, m_pBtnAbandon[2], "BtnLost2");
#undef BIND
    m_ui.m_pBtnCultivate->BindNativeEvent(this, HUDEvent::Click, &PanelPropertyTrump::OnCultivate);
    // Tag and index give this slot an equipment address, container 1 and place 11 at first.
    // OnSlotDrop uses the target's tag and index as the destination of the move, and OnSelect
    // shifts the index with the selection.
    m_ui.m_pSlotTrump->slotTag = kEquipment;
    m_ui.m_pSlotTrump->slotIndex = kTrumpKind;
    m_ui.m_pSlotTrump->BindNativeEvent(this, HUDSlot::kEventRightClick, &PanelPropertyTrump::OnSlotRightClick);
    m_ui.m_pSlotTrump->BindNativeEvent(this, HUDEvent::DragOver, &PanelPropertyTrump::OnSlotDragOver);
    m_ui.m_pSlotTrump->BindNativeEvent(this, HUDEvent::Drop, &PanelPropertyTrump::OnSlotDrop);
    for (int i = 0; i < kTrumps; ++i)
        m_ui.m_pRadTrump[i]->BindNativeEvent(this, HUDEvent::Checked, &PanelPropertyTrump::OnSelect);
    // The three buttons share one handler, which works out the row from the control ids.
    for (int i = 0; i < kSpells; ++i) {
        m_ui.m_pBtnAbandon[i]->BindNativeEvent(this, HUDEvent::Click, &PanelPropertyTrump::OnAbandon);
        m_ui.m_pSlotSpell[i]->SetDraggable(0);
    }
    // Has to follow the bindings, because it returns without doing anything while the trump slot
    // is null. It gives the page its look for no trump until the first refresh.
    ClearTrumpLines();
    return true;
}

void PanelPropertyTrump::Update() {
    // Nothing is counted while the page is hidden or no cultivation runs. The figure is set right
    // again by the next character message or by RefreshPlayerLines.
    if (!IsVisible() || cultivation_ != kCultivating || !g_pLTClient || !IsReachedByHUDWalk(this)) return;
    countdown_ += g_pLTClient->GetFrameDuration();
    // Takes at most one second off per call and carries the rest over. With frames of 0.4 s the
    // sum goes 0.4, 0.8, 1.2: the third frame takes off a second and keeps 0.2. After a frame of 3
    // s the surplus is worked off over the following frames.
    if (countdown_ <= 1.0f) return;
    --timeLeft_;
    countdown_ -= 1.0f;
    ShowTimeLeft();
}

// Returns 1 for the subscribed ids, even when the message is cut short or concerns another place,
// and 0 for an unknown id. Fields have to be taken in the order they were written, and values are
// used only after Overrun has been tested.
int PanelPropertyTrump::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgPlayerLogout:
            Reset();
            return 1;
        case kMsgCharData:
        case kMsgCharUpdate:
            if (IsOnScreen()) {
                RefreshPlayerLines();
                return 1;
            }
            // Off screen: the countdown follows at once, the lines when the page is shown.
            if (const PlayerRecord* me = LocalPlayer()) {
                timeLeft_ = me->Attr(kAttrCultivateTime);
                countdown_ = 0.0f;
            }
            MarkStale(kPlayerPart);
            return 1;
        case kMsgItemUpdate:
        case kMsgTrumpInfo: {
            if (!reader) return 1;
            const auto container = static_cast<std::int32_t>(reader->TakeBits(32));
            const auto slot = static_cast<std::int32_t>(reader->TakeBits(32));
            // Other containers and equipment places are ignored. Places 11, 12 and 13 pass, 10 and
            // 14 do not.
            if (reader->Overrun() || container != kEquipment || slot < kTrumpKind || slot >= kTrumpKind + kTrumps)
                return 1;
            NoteTrumpsChanged();
            return 1;
        }
        case kMsgContainerUpdate: {
            if (!reader) return 1;
            const auto container = static_cast<std::int32_t>(reader->TakeBits(32));
            // This message is read only as far as the container, so any change to the equipment
            // counts as a possible trump change.
            if (!reader->Overrun() && container == kEquipment) NoteTrumpsChanged();
            return 1;
        }
        case kMsgDetailClear:
            return 1;
        case kMsgTrumpState: {
            if (!reader) return 1;
            const auto slot = static_cast<std::int32_t>(reader->TakeBits(32));
            const auto flag = reader->TakeBits(8);
            // Only the three trump slots (11 to 13) name a trump.
            if (reader->Overrun() || slot < kTrumpKind || slot >= kTrumpKind + kTrumps ||
                !GetEquippedItem(kTrumpKind, slot - kTrumpKind))
                return 1;
            SetGreyed(flag != 0, slot);
            return 1;
        }
        case kMsgNazariteState: {
            if (!reader) return 1;
            const auto state = static_cast<std::int32_t>(reader->TakeBits(8));
            if (reader->Overrun()) return 1;
            // Stored before the caption is chosen, because Update and OnCultivate go by it. A
            // value other than 0 or 1 leaves the caption as it was, stops the countdown and makes
            // the next click ask for a start.
            cultivation_ = state;
            if (state == kCultivating)
                m_ui.m_pBtnCultivate->SetCaption(GetHUDString("IDS_DLG_PROPERTY_TALISMAN_CULTIVATE_CANCEL"));
            else if (state == kNotCultivating)
                m_ui.m_pBtnCultivate->SetCaption(GetHUDString("IDS_DLG_PROPERTY_TALISMAN_CULTIVATE"));
            return 1;
        }
        default:
            return 0;
    }
}

// ---------------------------------------------------------------------------------------------------
// Player lines and the selected trump

void PanelPropertyTrump::RefreshPlayerLines() {
    const PlayerRecord* me = LocalPlayer();
    if (!me || !m_ui.m_pLblSpiritValue) return;
    SetKeyText(m_ui.m_pLblSpiritValue, "IDS_DLG_PROPERTY_TALISMAN_SPIRIT_VALUE", me->Attr(kAttrSpirit),
               me->Attr(kAttrMaxSpirit));
    // Uses the copy kept by RefreshSelectedTrump, so no new trump lookup is needed when only the
    // spirit has changed.
    ColourSpirit(&copies_[selection_]);
    SetKeyText(m_ui.m_pLblStorageExp, "IDS_DLG_PROPERTY_TALISMAN_STORAGE_EXP", me->Attr(kAttrStorageExp));
    // The player record overrides the local count, and the fraction is dropped with it, so small
    // errors of the frame count do not add up.
    timeLeft_ = me->Attr(kAttrCultivateTime);
    countdown_ = 0.0f;
    ShowTimeLeft();
    // This is a count, not a mask: with 2 opened, radios 0 and 1 are enabled and radio 2 is
    // disabled.
    const std::int32_t opened = me->Attr(kAttrOpenedTrumps);
    for (int i = 0; i < kTrumps; ++i) m_ui.m_pRadTrump[i]->Enable(i < opened ? 1 : 0);
}

void PanelPropertyTrump::ShowTimeLeft() {
    SetKeyText(m_ui.m_pLblCultivateTime, "IDS_DLG_PROPERTY_TALISMAN_CULTIVATE_TIME",
               FormatDuration(timeLeft_, kFinestSeconds));
}

void PanelPropertyTrump::ColourSpirit(const TrumpRecord* trump) {
    const PlayerRecord* me = LocalPlayer();
    if (!me || !m_ui.m_pLblSpiritValue) return;
    const TrumpTemplate* t = trump && g_pDataTemplate ? g_pDataTemplate->GetTrumpTemplate(trump->templateId) : nullptr;
    // Having exactly the required spirit is enough: with 50 required, 49 gives the warning style
    // and 50 the plain one. Without a trump or its template the line is plain.
    const bool short_ = t && me->Attr(kAttrSpirit) < t->requiredSpirit;
    m_ui.m_pLblSpiritValue->SetColorStyle(CHUDRes_Instance().GetColorStyle(short_ ? kSpiritShortStyle : kPlainStyle));
}

void PanelPropertyTrump::NoteTrumpsChanged() {
    // On screen no separate call for the shortcut bar is needed, since RefreshSelectedTrump
    // updates it itself.
    if (IsOnScreen()) {
        RefreshSelectedTrump();
        return;
    }
    if (!m_ui.m_pSlotTrump) return;
    ShowShortcutBarForWornTrumps();
    MarkStale(kTrumpPart);
}

void PanelPropertyTrump::RefreshParts(Parts parts) {
    // The selected trump first: the spirit line's colour follows the copy it keeps.
    if (parts & kTrumpPart) RefreshSelectedTrump();
    if (parts & kPlayerPart) RefreshPlayerLines();
}

// One worn trump is enough to show the bar. An item in a trump place counts only once its trump
// record can be found, so the bar stays hidden until then.
void PanelPropertyTrump::ShowShortcutBarForWornTrumps() {
    bool any = false;
    for (int i = 0; i < kTrumps; ++i)
        if (TrumpOf(GetEquippedItem(kTrumpKind, i))) any = true;
    if (g_pDlgTrumpShortcutBar) g_pDlgTrumpShortcutBar->Show(any ? 1 : 0);
}

// The bar is updated before the selected place is looked at, because it depends on all three
// places and has to be right even when the selected one is empty.
void PanelPropertyTrump::RefreshSelectedTrump() {
    if (!m_ui.m_pSlotTrump) return;
    ShowShortcutBarForWornTrumps();

    const ItemInstanceRecord* item = GetEquippedItem(kTrumpKind, selection_);
    const TrumpRecord* trump = TrumpOf(item);
    // A record with template id 0 is treated as empty, like a missing one.
    if (!trump || trump->templateId == 0) {
        ClearTrumpLines();
        return;
    }
    if (!SameRecord(*trump, copies_[selection_])) copies_[selection_] = *trump;
    // The icon object and the tooltip come from the equipment page's slot for the same place, for
    // example place 12 for selection 1. Without that page the slot is shown empty, while the text
    // lines are still filled.
    HUDSlot* equipped = g_pPanelPropertyEquipment ? g_pPanelPropertyEquipment->GetSlot(kTrumpKind + selection_) : nullptr;
    m_ui.m_pSlotTrump->SetObject(equipped ? equipped->GetObject() : nullptr);
    m_ui.m_pSlotTrump->SetTipsText(equipped ? equipped->GetTipsText() : nullptr, 1);
    // The required spirit depends on the trump, so the colour can change here without any change
    // to the player's spirit.
    ColourSpirit(trump);
    ShowDetails(*trump);
    for (int i = 0; i < kSpells; ++i) ShowSpellRow(i, trump->spells[i]);
}

void PanelPropertyTrump::ShowDetails(const TrumpRecord& trump) {
    const TrumpTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetTrumpTemplate(trump.templateId) : nullptr;
    const ItemTemplate* item = t ? g_pDataTemplate->GetItemTemplate(t->itemTemplateId) : nullptr;
    // The trump template leads to the item template, which holds the name and the level limit.
    // Past this point g_pDataTemplate is known to be set, as neither template could have been
    // found without it, so the calls below do not test it again.
    if (!item) return;
    SetKeyText(m_ui.m_pLblName, "IDS_DLG_PROPERTY_TALISMAN_NAME", hints::Wide(item->name));
    // The lowest set bit decides the type: flags of 6 have bits 1 and 2 set, and the text is that
    // of bit 1, the magic attack.
    for (int bit = 0; bit < 5; ++bit)
        if (t->typeFlags & (1 << bit)) {
            SetKeyText(m_ui.m_pLblType, "IDS_DLG_PROPERTY_TALISMAN_TYPE", GetHUDString(kTypeKeys[bit]));
            break;
        }
    SetKeyText(m_ui.m_pLblLevel, "IDS_DLG_PROPERTY_TALISMAN_LEVEL", trump.level);
    SetKeyText(m_ui.m_pLblMutationLevel, "IDS_DLG_PROPERTY_TALISMAN_MUTATION_LEVEL", GetTrumpMutationLevel(trump));
    // The mutation level is shown only for a trump that has been composed at least once.
    m_ui.m_pLblMutationLevel->Show(trump.composeCount != 0 ? 1 : 0);
    const LevelRow* row = g_pDataTemplate->GetLevelAttributeRow(kTrumpLevelTable, trump.level);
    // Experience still needed is the level row's figure less what the trump has: 1000 less 250
    // gives 750. Without a row for the level it is 0. The cast makes the difference a signed
    // 64-bit value.
    const std::int64_t need = row ? GetLevelRowExp(row) - std::int64_t(trump.experience) : 0;
    SetKeyText(m_ui.m_pLblNeedExp, "IDS_DLG_PROPERTY_TALISMAN_NEED_EXP", need);
    SetKeyText(m_ui.m_pLblLevelLimit, "IDS_DLG_PROPERTY_TALISMAN_LEVEL_LIMIT", item->levelMin);
    // The consumption goes by the trump's grade, not by its level.
    SetKeyText(m_ui.m_pLblSpiritConsume, "IDS_DLG_PROPERTY_TALISMAN_SPIRIT_CONSUME",
               g_pDataTemplate->GetTrumpSpiritConsume(GetTrumpGrade(&trump)));
    SetKeyText(m_ui.m_pLblGenius, "IDS_DLG_PROPERTY_TALISMAN_GENIUS", trump.savvy);
    SetKeyText(m_ui.m_pLblComposeTimes, "IDS_DLG_PROPERTY_TALISMAN_COMPOSE_TIMES", trump.composeCount);
    SetKeyText(m_ui.m_pLblRemainComposeTimes, "IDS_DLG_PROPERTY_TALISMAN_REMAIN_COMPOSE_TIMES", trump.composeLeft);
    SetKeyText(m_ui.m_pLblPhysicalAttack, "IDS_PROP_TRUMP_PHY_ATTACK", trump.physicalAttack);
    SetKeyText(m_ui.m_pLblMagicAttack, "IDS_PROP_TRUMP_MGC_ATTACK", trump.magicAttack);
    SetKeyText(m_ui.m_pLblPhysicalDefend, "IDS_PROP_TRUMP_PHY_DEF", trump.physicalDefence);
    SetKeyText(m_ui.m_pLblMagicDefend, "IDS_PROP_TRUMP_MGC_DEF", trump.magicDefence);
    SetKeyText(m_ui.m_pLblHPRegain, "IDS_PROP_TRUMP_HP_REGAIN", trump.hpRegain);
    // The aptitudes are stored in the same order as kTypeKeys: physical attack, magic attack,
    // physical defence, magic defence, HP.
    SetKeyText(m_ui.m_pLblAptitudePhysicalAttack, "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_PHYSICAL_ATTACK", trump.aptitudes[0]);
    SetKeyText(m_ui.m_pLblAptitudeMagicAttack, "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_MAGIC_ATTACK", trump.aptitudes[1]);
    SetKeyText(m_ui.m_pLblAptitudePhysicalDefend, "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_PHYSICAL_DEF", trump.aptitudes[2]);
    SetKeyText(m_ui.m_pLblAptitudeMagicDefend, "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_MAGIC_DEF", trump.aptitudes[3]);
    SetKeyText(m_ui.m_pLblAptitudeHP, "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_HP", trump.aptitudes[4]);
    SetKeyText(m_ui.m_pLblTrumpFightValue, "IDS_DLG_PROPERTY_TRUMP_LBLATTACK", trump.fightValue);
}

void PanelPropertyTrump::ShowSpellRow(int i, std::int32_t spellId) {
    const SpellTemplate* spell = g_pDataTemplate ? g_pDataTemplate->GetSpellTemplate(spellId) : nullptr;
    SpellSlotObject* object = spell ? MakeSpellButtonSlotObject(spell) : nullptr;
    // The object is made before any control is touched, so a row is either filled completely or
    // cleared completely, and an unknown spell id gives an empty row without an abandon button.
    if (!object) {
        ClearSpellRow(i);
        return;
    }
    m_ui.m_pLblSpell[i]->SetCaption(hints::Wide(spell->name));
    SetKeyText(m_ui.m_pLblSpellLevel[i], "IDS_DLG_PROPERTY_TALISMAN_SPELL_LEVEL", spell->level);
    // OnAbandon later reads the spell id back from this object, so the slot also records which
    // spell its row stands for.
    m_ui.m_pSlotSpell[i]->SetObject(object);
    m_ui.m_pSlotSpell[i]->SetSlotEnabled(0);
    m_ui.m_pBtnAbandon[i]->Show(1);
}

void PanelPropertyTrump::ClearSpellRow(int i) {
    // One control stands for the whole row here, since OnLayoutLoaded binds them all in one go.
    if (!m_ui.m_pSlotSpell[i]) return;
    m_ui.m_pLblSpell[i]->SetCaption(CHUDString());
    m_ui.m_pLblSpellLevel[i]->SetCaption(CHUDString());
    m_ui.m_pSlotSpell[i]->SetObject(nullptr);
    m_ui.m_pBtnAbandon[i]->Show(0);
}

void PanelPropertyTrump::ClearTrumpLines() {
    if (!m_ui.m_pSlotTrump) return;
    m_ui.m_pSlotTrump->SetObject(nullptr);
    m_ui.m_pSlotTrump->SetTipsText(nullptr, 1);
    m_ui.m_pLblName->SetCaption(CHUDString());
    m_ui.m_pLblType->SetCaption(CHUDString());
    // Figures are set to 0 rather than blanked, so their captions stay readable; only the name,
    // the type and the spell rows become empty.
    SetKeyText(m_ui.m_pLblLevel, "IDS_DLG_PROPERTY_TALISMAN_LEVEL", 0);
    SetKeyText(m_ui.m_pLblMutationLevel, "IDS_DLG_PROPERTY_TALISMAN_MUTATION_LEVEL", 0);
    // The 64-bit zero matches the type ShowDetails passes for the same format string.
    SetKeyText(m_ui.m_pLblNeedExp, "IDS_DLG_PROPERTY_TALISMAN_NEED_EXP", std::int64_t(0));
    SetKeyText(m_ui.m_pLblLevelLimit, "IDS_DLG_PROPERTY_TALISMAN_LEVEL_LIMIT", 0);
    SetKeyText(m_ui.m_pLblSpiritConsume, "IDS_DLG_PROPERTY_TALISMAN_SPIRIT_CONSUME", 0);
    SetKeyText(m_ui.m_pLblGenius, "IDS_DLG_PROPERTY_TALISMAN_GENIUS", 0);
    SetKeyText(m_ui.m_pLblComposeTimes, "IDS_DLG_PROPERTY_TALISMAN_COMPOSE_TIMES", 0);
    SetKeyText(m_ui.m_pLblRemainComposeTimes, "IDS_DLG_PROPERTY_TALISMAN_REMAIN_COMPOSE_TIMES", 0);
    SetKeyText(m_ui.m_pLblPhysicalAttack, "IDS_PROP_TRUMP_PHY_ATTACK", 0);
    SetKeyText(m_ui.m_pLblMagicAttack, "IDS_PROP_TRUMP_MGC_ATTACK", 0);
    SetKeyText(m_ui.m_pLblPhysicalDefend, "IDS_PROP_TRUMP_PHY_DEF", 0);
    SetKeyText(m_ui.m_pLblMagicDefend, "IDS_PROP_TRUMP_MGC_DEF", 0);
    SetKeyText(m_ui.m_pLblHPRegain, "IDS_PROP_TRUMP_HP_REGAIN", 0);
    SetKeyText(m_ui.m_pLblAptitudePhysicalAttack, "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_PHYSICAL_ATTACK", 0);
    SetKeyText(m_ui.m_pLblAptitudeMagicAttack, "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_MAGIC_ATTACK", 0);
    SetKeyText(m_ui.m_pLblAptitudePhysicalDefend, "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_PHYSICAL_DEF", 0);
    SetKeyText(m_ui.m_pLblAptitudeMagicDefend, "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_MAGIC_DEF", 0);
    SetKeyText(m_ui.m_pLblAptitudeHP, "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_HP", 0);
    SetKeyText(m_ui.m_pLblTrumpFightValue, "IDS_DLG_PROPERTY_TRUMP_LBLATTACK", 0);
    for (int i = 0; i < kSpells; ++i) ClearSpellRow(i);
}

// The plain state is reset before the controls are tested, so a logout before the layout is loaded
// still clears it.
void PanelPropertyTrump::Reset() {
    for (TrumpRecord& copy : copies_) copy = TrumpRecord();
    cultivation_ = kNotCultivating;
    selection_ = 0;
    countdown_ = 0.0f;
    // Drops refreshes still waiting, which would otherwise run later for data that has just been
    // thrown away.
    ClearStale();
    if (!m_ui.m_pBtnCultivate) return;
    m_ui.m_pBtnCultivate->SetCaption(GetHUDString("IDS_DLG_PROPERTY_TALISMAN_CULTIVATE"));
    ClearTrumpLines();
    // Has to agree with selection_, which is 0 again, or a drop would go to the place selected
    // before.
    m_ui.m_pSlotTrump->slotIndex = kTrumpKind;
    for (int i = 0; i < kTrumps; ++i) m_ui.m_pRadTrump[i]->SetCheck(i == 0 ? 1 : 0);
}

void PanelPropertyTrump::SetGreyed(bool greyed, int equipSlot) {
    HUDSlot* equipped = g_pPanelPropertyEquipment ? g_pPanelPropertyEquipment->GetSlot(equipSlot) : nullptr;
    // The list covers the page's trump slot, its three spell slots and the equipment page's slot
    // for the given place. The last is null without that page, and the loop skips null entries.
    for (HUDSlot* slot : {m_ui.m_pSlotTrump, m_ui.m_pSlotSpell[0], m_ui.m_pSlotSpell[1], m_ui.m_pSlotSpell[2], equipped}) {
        if (!slot) continue;
        if (greyed)
            slot->SetObjectFlags(kGreyed);
        else
            slot->ClearObjectFlags(kGreyed);
    }
}

// ---------------------------------------------------------------------------------------------------
// Events

void PanelPropertyTrump::OnSelect(CHUDEventArgs* args) {
    if (!args || !args->sender) return;
    // The index is the distance from the first radio's id, which relies on the three having
    // consecutive ids in order. If the first is 40, a sender with 42 gives 2; anything outside 0
    // to 2 is ignored.
    const int i = args->sender->GetID() - m_ui.m_pRadTrump[0]->GetID();
    if (i < 0 || i >= kTrumps) return;
    selection_ = i;
    // Right click and abandon go by selection_, a drop by slotIndex, so both are moved before the
    // redraw.
    m_ui.m_pSlotTrump->slotIndex = kTrumpKind + i;
    RefreshSelectedTrump();
}

void PanelPropertyTrump::OnCultivate(CHUDEventArgs*) {
    MessageWriterHolder message = NewGameMessage(6, kMsgRequestNazarite);
    if (!message) return;
    // The byte is the state wanted, in the same coding as cultivation_: 1 to stop while
    // cultivating, otherwise 0 to start. The member itself is left alone until kMsgNazariteState
    // reports the new state.
    message->PutBits(cultivation_ == kCultivating ? 1u : 0u, 8);
    SendToServer(message, 0);
}

void PanelPropertyTrump::OnAbandon(CHUDEventArgs* args) {
    if (!args || !args->sender) return;
    // Relies on consecutive ids, as in OnSelect.
    const int i = args->sender->GetID() - m_ui.m_pBtnAbandon[0]->GetID();
    if (i < 0 || i >= kSpells) return;
    auto* object = dynamic_cast<SpellSlotObject*>(m_ui.m_pSlotSpell[i]->GetObject());
    const SpellTemplate* spell =
        object && g_pDataTemplate ? g_pDataTemplate->GetSpellTemplate(object->GetSpellId()) : nullptr;
    if (!spell) return;
    // Copied before the question is asked, because a refresh while the box is open can replace the
    // slot's object.
    const std::int32_t spellId = object->GetSpellId();
    // The box runs frames in which the trump worn in the selected place may change: the spell is given up
    // only from the trump the player was asked about.
    const int selection = selection_;
    const HeldItem trump(GetEquippedItem(kTrumpKind, selection));
    CHUDString question;
    FormatTextW(question, GetHUDString("IDS_DLG_PROPERTY_TALISMAN_SPELL_ABANDON_CONFIRM"), hints::Wide(spell->name));
    if (HUDMessageBox(question, CHUDString(), CHUDMessageBox::kYes | CHUDMessageBox::kNo) != CHUDMessageBox::kYes)
        return;
    const ItemInstanceRecord* worn = trump.Find();
    // Two conditions: the item still exists, and it is still worn in the place asked about. An
    // item that was moved elsewhere meanwhile passes the first test and fails the second.
    if (!worn || worn != GetEquippedItem(kTrumpKind, selection)) return;
    MessageWriterHolder message = NewGameMessage(6, kMsgRequestAbandon);
    if (!message) return;
    message->PutBits(static_cast<std::uint32_t>(spellId), 32);
    // The server gets the absolute equipment place, so selection 1 is sent as 12, after the spell
    // id.
    message->PutBits(static_cast<std::uint32_t>(kTrumpKind + selection), 32);
    SendToServer(message, 0);
}

void PanelPropertyTrump::OnSlotRightClick(CHUDEventArgs*) {
    const ItemInstanceRecord* item = GetEquippedItem(kTrumpKind, selection_);
    // A missing item table and a full bag both end as -1, and then the trump stays on.
    const int free = g_pItemDAO ? g_pItemDAO->FindFreeSlot(ItemContainer::kBag) : -1;
    if (!item || free == -1) return;
    MoveItemRecord(item, ItemContainer::kBag, free);
}

void PanelPropertyTrump::OnSlotDragOver(CHUDDragArgs* args) {
    if (!args) return;
    // Refusal is set first, so each early return below leaves the drop refused.
    args->SetResultFlag(HUDDragResult::Accept, false);
    auto* slot = dynamic_cast<HUDSlot*>(args->target);
    // Only a drag that comes from a slot is considered, and dropping a slot onto itself is
    // refused.
    if (!args->data || args->data->GetDragType() != SlotDragKind::kSlot || !slot || args->target == args->source)
        return;
    args->SetResultFlag(HUDDragResult::Accept,
                        slot->GetTypeID() == kItemSlotType && slot->IsSlotEnabled() &&
                            (slot->slotTag == kEquipment || slot->slotTag == ItemContainer::kBag));
}

void PanelPropertyTrump::OnSlotDrop(CHUDDragArgs* args) {
    if (!args) return;
    auto* slot = dynamic_cast<HUDSlot*>(args->target);
    // The number only tells whether the bag has room, which is required even for a drop onto an
    // equipment slot. The destination comes from the target slot.
    const int free = g_pItemDAO ? g_pItemDAO->FindFreeSlot(ItemContainer::kBag) : -1;
    if (!slot || (slot->slotTag != kEquipment && slot->slotTag != ItemContainer::kBag) || free == -1) {
        args->SetResultFlag(bagitems::kHandled, false);
        return;
    }
    // The trump carried is the one worn when it was picked up; the place may hold another by now.
    const ItemInstanceRecord* trump = FindCarriedItem(args->data, "trump page");
    if (!trump) {
        args->SetResultFlag(bagitems::kHandled, false);
        return;
    }
    // The source is where the item's record says it is now, the destination the target's own
    // address: with the third trump selected, this page's slot means container 1, place 13. The
    // drop is marked as handled only once the move has been requested.
    RequestItemMove(trump->container, trump->slot, slot->slotTag, slot->slotIndex, 0);
    args->SetResultFlag(bagitems::kHandled, true);
}
