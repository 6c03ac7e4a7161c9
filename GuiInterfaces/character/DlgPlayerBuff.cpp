/*
 * Keeps the rows of buff icons and the five gathering buttons in step with game messages, and
 * turns clicks on them into requests. OnGameMessage is the way in: a buff message for the local
 * character makes RefreshBuffs rebuild all rows from g_pBuffSpec, an area message picks the
 * gathering button, and spell book messages test again whether that button may be used. RowOf
 * decides the row for filling and for searching, so both agree on where an effect belongs. The
 * current gathering button is shared through currentDig_, which ShowDigButton has to set before
 * EnableDigButton can act on it.
 */
#include "GuiInterfaces/character/DlgPlayerBuff.h"

#include "game/slots/BuffSlotObject.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/BuffInstance.h"
#include "datalayer/CBuffSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSpellSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/SpellEffectTemplate.h"
#include "datalayer/SpellTemplate.h"
#include "engine/LTMessage.h"
#include "game/common/SharedChecks.h"
#include "game/common/utlCommon.h"
#include "GuiInterfaces/screens/RequestCastSpell.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDTimerLabel.h"
#include "platform/Format.h"
#include "shell/DataLayer.h"
#include "shell/DataLayerMessageHandler.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgPlayerBuff* g_pDlgPlayerBuff = nullptr;

namespace {

constexpr std::uint32_t kMsgCharBuffs = 340;       // INLMSG_CHAR_BUFFS
// The five area ids must stay consecutive and in the order of DigType, because OnGameMessage
// subtracts kMsgAreaMining to get the button number.
constexpr std::uint32_t kMsgAreaMining = 483;      // INLMSG_AREA_MINING
constexpr std::uint32_t kMsgAreaJewel = 484;       // INLMSG_AREA_JEWEL
constexpr std::uint32_t kMsgAreaHunt = 485;        // INLMSG_AREA_HUNT
constexpr std::uint32_t kMsgAreaMedicine = 486;    // INLMSG_AREA_MEDICINE
constexpr std::uint32_t kMsgAreaSilver = 487;      // INLMSG_AREA_SILVER
// Constructor and destructor both walk this list, so an id added here is also unsubscribed; it
// still needs its own case in OnGameMessage.
constexpr std::uint32_t kSubscribedIds[] = {kMsgPlayerLogin, kMsgPlayerLogout, kMsgCharBuffs,  kMsgBuffUpdate,
                                            kMsgAreaMining,  kMsgAreaJewel,    kMsgAreaHunt,   kMsgAreaMedicine,
                                            kMsgAreaSilver,  kMsgSpellBook,    kMsgSpellBookChange};

constexpr std::uint32_t kMsgCancelBuff = 342; // INLMSG_CANCEL_BUFF
constexpr std::uint32_t kMsgClearBuff = 343;  // INLMSG_CLEAR_BUFF
constexpr std::uint32_t kGameMessageClass = 6;

// Dynamic property on the slot window, set true when RefreshBuffs fills the slot and false when
// ClearSlot empties it.
constexpr const char* kSlotInUse = "SLOT_IN_USED";

// This table and the two below are indexed by Row, so their entries must follow the order of that
// enum.
constexpr const char* kSlotFormats[DlgPlayerBuff::kRowCount] = {"DlgChar_Buff_Buff_%d", "DlgChar_Buff_DeBuff_%d",
                                                                "DlgChar_Buff_NABuff_%d"};
constexpr const char* kLabelFormats[DlgPlayerBuff::kRowCount] = {
    "DlgChar_Buff_LblBuff_%d", "DlgChar_Buff_LblDeBuff_%d", "DlgChar_Buff_LblNABuff_%d"};
constexpr const char* kPickFailures[DlgPlayerBuff::kRowCount] = {
    "findAvailableBuffSolt Failed", "findAvailableDeBuffSolt Failed", "findAvailableFixBuffSolt Failed"};

struct DigButton {
    const char* name;
    const char* member;
    std::int32_t spellId;
};
// Indexed by DigType. The spell id ends up as the button's window data, from where both the enable
// test and the click handler read it.
constexpr DigButton kDigButtons[DlgPlayerBuff::DT_COUNT] = {
    {"DlgChar_Buff_BtnMining", "m_pBtnDig[DT_MINING]", 102057},
    {"DlgChar_Buff_BtnJewel", "m_pBtnDig[DT_JEWEL]", 102058},
    {"DlgChar_Buff_BtnHunt", "m_pBtnDig[DT_HUNT]", 102059},
    {"DlgChar_Buff_BtnMedicine", "m_pBtnDig[DT_MEDICINE]", 102060},
    {"DlgChar_Buff_BtnSilver", "m_pBtnDig[DT_SILVER]", 102061},
};

void ConsoleLine(const char* text) {
    CHUDManager_Instance().ConsolePrint(text);
}

void SendClearBuff() {
    MessageWriterHolder message = NewGameMessage(kGameMessageClass, kMsgClearBuff);
    if (message) SendToServer(message, 0);
}

} // namespace

DlgPlayerBuff::DlgPlayerBuff() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgPlayerBuff = this;
    for (std::uint32_t id : kSubscribedIds)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgPlayerBuff::OnGameMessage));
}

// The global is cleared only if it still points here, so a dialog created later keeps its
// registration.
DlgPlayerBuff::~DlgPlayerBuff() {
    for (std::uint32_t id : kSubscribedIds) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgPlayerBuff == this) g_pDlgPlayerBuff = nullptr;
}

int DlgPlayerBuff::OnInitDialog() {
    return LoadControls();
}

// Stops at the first missing control. Slots and labels come first because the event binding below
// dereferences the slots without a test of its own.
int DlgPlayerBuff::LoadControls() {
    for (int row = 0; row < kRowCount; ++row) {
        if (!LoadControlArray(this, slots_[row], kSlotFormats[row], 0, kSlotsPerRow - 1)) return 0;
        if (!LoadControlArray(this, labels_[row], kLabelFormats[row], 0, kSlotsPerRow - 1)) return 0;
    }
    for (auto& row : slots_)
        for (CHUDWindow* slot : row) slot->BindNativeEvent(this, HUDSlot::kEventRightClick, &DlgPlayerBuff::OnSlotRightClick);
    ClearAllSlots();
    // All five buttons are found before the next loop wires them, so a missing one leaves no
    // button with a click handler.
    for (int n = 0; n < DT_COUNT; ++n) {
        digButtons_[n] = dynamic_cast<CHUDButton*>(FindWindowByName(kDigButtons[n].name));
        if (!digButtons_[n]) {
            ConsoleLine(platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", kDigButtons[n].member,
                                               __FILE__, __LINE__)
                            .c_str());
            return 0;
        }
    }
    for (int n = 0; n < DT_COUNT; ++n) {
        digButtons_[n]->SetWindowData(kDigButtons[n].spellId);
        digButtons_[n]->BindNativeEvent(this, HUDEvent::Click, &DlgPlayerBuff::OnDigButtonClick);
    }
    return 1;
}

// The debuff test comes first and wins: an effect with debuff 1, classValue -1 and fixed 1 still
// goes to the debuff row. The fixed row needs both of its conditions.
DlgPlayerBuff::Row DlgPlayerBuff::RowOf(const SpellEffectTemplate& effect) {
    if (effect.debuff == 1) return kRowDeBuff;
    if (effect.classValue == -1 && effect.fixed == 1) return kRowFixed;
    return kRowBuff;
}

// Null for an index out of range, for an entry not loaded yet and for a control that is not a
// HUDSlot.
HUDSlot* DlgPlayerBuff::GetSlot(int row, int index) const {
    if (row < 0 || row >= kRowCount || index < 0 || index >= kSlotsPerRow) return nullptr;
    return dynamic_cast<HUDSlot*>(slots_[row][index]);
}

CHUDTimerLabel* DlgPlayerBuff::GetLabel(int row, int index) const {
    if (row < 0 || row >= kRowCount || index < 0 || index >= kSlotsPerRow) return nullptr;
    return dynamic_cast<CHUDTimerLabel*>(labels_[row][index]);
}

void DlgPlayerBuff::ClearSlot(HUDSlot* slot) {
    if (!slot) return;
    slot->SetObject(nullptr);
    slot->SetDraggable(0);
    slot->Show(0);
    slot->GetPropDynamic().SetBool(kSlotInUse, false);
}

// Labels are hidden together with the slots, because RefreshBuffs touches only the labels of slots
// it fills and an old count-down would otherwise stay on screen.
void DlgPlayerBuff::ClearAllSlots() {
    for (int i = 0; i < kSlotsPerRow; ++i) {
        for (int row = 0; row < kRowCount; ++row)
            if (labels_[row][i]) labels_[row][i]->Show(0);
        for (int row = 0; row < kRowCount; ++row) ClearSlot(GetSlot(row, i));
    }
}

HUDSlot* DlgPlayerBuff::FindBuffSlot(const SpellEffectTemplate* effect) const {
    if (!effect) return nullptr;
    const int row = RowOf(*effect);
    for (int i = 0; i < kSlotsPerRow; ++i) {
        HUDSlot* slot = GetSlot(row, i);
        const SlotObject* object = slot ? slot->GetObject() : nullptr;
        // The kind has to be checked before the static_cast below, which does no check itself.
        if (!object || object->GetKind() != SlotObject::kBuff) continue;
        if (static_cast<const BuffSlotObject*>(object)->GetBuffId() == effect->id) return slot;
    }
    return nullptr;
}

// The slot returned may still show another buff, so the caller has to overwrite its object, flag
// and label completely.
HUDSlot* DlgPlayerBuff::findAvailableBuffSolt(const SpellEffectTemplate* effect) {
    if (!effect) return nullptr;
    const int row = RowOf(*effect);
    CHUDWindow* picked = PickBuffSlot(slots_[row], kSlotsPerRow);
    if (!picked) {
        ConsoleLine(kPickFailures[row]);
        return nullptr;
    }
    return dynamic_cast<HUDSlot*>(picked);
}

// Rebuilds from nothing instead of merging. Clearing comes before the list is fetched, so the bar
// ends up empty when there is no list.
void DlgPlayerBuff::RefreshBuffs() {
    ClearAllSlots();
    const std::vector<BuffInstance>* buffs = g_pBuffSpec ? g_pBuffSpec->GetBuffList() : nullptr;
    if (!buffs) return;
    const std::uint64_t owner = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerId() : 0;
    for (const BuffInstance& buff : *buffs) {
        const SpellEffectTemplate* effect = buff.Effect();
        // Tested before a slot is picked, so a hidden buff or one without an effect takes up no
        // place in the row.
        if (!effect || IsBuffHidden(&buff)) continue;
        HUDSlot* slot = findAvailableBuffSolt(effect);
        if (!slot) continue;
        BuffSlotObject* object = MakeBuffSlotObject(&buff, 1);
        if (object) {
            // The hint looks the buff up anew: the list's records move when the server changes it.
            object->SetOwner(owner, buff.buffId);
            object->SetIconSize(slot->GetSize());
        }
        slot->SetObject(object);
        // An order of 0 or below gives 1, an order of 3 gives 0. ClearSlot leaves this value
        // alone, so it has to be written on each fill.
        slot->SetWindowData(effect->order <= 0 ? 1 : 0);
        slot->GetPropDynamic().SetBool(kSlotInUse, true);
        slot->Show(1);

        int row = RowOf(*effect);
        // The pick returns only the window, so its index is searched for again to find the label
        // at the same place. Without a match the index ends at 12 and GetLabel returns null.
        int index = 0;
        while (index < kSlotsPerRow && slots_[row][index] != slot) ++index;
        CHUDTimerLabel* label = GetLabel(row, index);
        if (!label) continue;
        if (buff.timeLimited) {
            label->SetUnitKeys("IDS_SIMP_TIME_DAY", "IDS_SIMP_TIME_HOUR", "IDS_SIMP_TIME_MINUTE",
                               "IDS_SIMP_TIME_SECOND");
            label->SetUnitCount(1);
            const std::int32_t remaining = buff.RemainingSeconds();
            // Negative time is clamped before the cast; -5 would otherwise become 4294967291
            // seconds.
            label->SetTime(remaining > 0 ? static_cast<std::uint32_t>(remaining) : 0);
            label->Show(1);
        } else {
            // Needed when the slot was taken over from a timed buff earlier in this same loop,
            // whose label is still showing.
            label->Show(0);
        }
    }
}

// A number that matches no button, such as DT_COUNT, hides all five and leaves currentDig_ null.
// The shown button keeps its enabled state until EnableDigButton runs.
void DlgPlayerBuff::ShowDigButton(int n) {
    currentDig_ = nullptr;
    for (int i = 0; i < DT_COUNT; ++i) {
        if (!digButtons_[i]) continue;
        if (i == n) {
            digButtons_[i]->Show(1);
            currentDig_ = digButtons_[i];
        } else {
            digButtons_[i]->Show(0);
            digButtons_[i]->Enable(0);
        }
    }
}

// Disables first, so a missing template, spell spec or pose spell leaves the button visible but
// unusable. It runs after area and spell book messages alike, since either can change the answer.
void DlgPlayerBuff::EnableDigButton() {
    if (!currentDig_) return;
    currentDig_->Enable(0);
    const SpellTemplate* spell = g_pDataTemplate ? g_pDataTemplate->GetSpellTemplate(currentDig_->GetWindowData()) : nullptr;
    if (spell && g_pSpellSpec && g_pSpellSpec->GetPoseSpell(spell->kindValue)) currentDig_->Enable(1);
}

// Sends the request without touching the icon; the row changes when a later buff message triggers
// RefreshBuffs.
void DlgPlayerBuff::OnSlotRightClick(CHUDEventArgs* args) {
    if (!args) return;
    auto* slot = dynamic_cast<HUDSlot*>(FindChildByID(args->senderId));
    const SlotObject* object = slot ? slot->GetObject() : nullptr;
    if (!object || object->GetKind() != SlotObject::kBuff) return;
    const std::int32_t buffId = static_cast<const BuffSlotObject*>(object)->GetBuffId();
    if (buffId == 0) return;
    MessageWriterHolder message = NewGameMessage(kGameMessageClass, kMsgCancelBuff);
    if (!message) return;
    message->PutBits(static_cast<std::uint32_t>(buffId), 32);
    SendToServer(message, 0);
}

// Window data of 0 means that no spell is attached, and nothing is cast.
void DlgPlayerBuff::OnDigButtonClick(CHUDEventArgs* args) {
    const CHUDWindow* button = args ? args->sender : nullptr;
    if (button && button->GetWindowData() != 0) RequestCastSpell(button->GetWindowData());
}

int DlgPlayerBuff::OnGameMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgPlayerLogin:
            if (RefuseCutIntake(messageId, "DlgPlayerBuff")) return 1;
            ClearAllSlots();
            SendClearBuff();
            return 1;
        case kMsgPlayerLogout:
            ShowDigButton(DT_COUNT);
            SendClearBuff();
            return 1;
        case kMsgCharBuffs:
        case kMsgBuffUpdate: {
            if (!reader) return 1;
            const std::uint64_t id = reader->TakeBits64(64);
            const PlayerRecord* local = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
            // The upper half must be zero as well: 0x100000007 has the low half 7 but is not
            // character 7. Only the id is read here; the buffs come from the list g_pBuffSpec
            // holds at this moment.
            if (local && (id >> 32) == 0 && static_cast<std::uint32_t>(id) == local->CharacterId()) RefreshBuffs();
            return 1;
        }
        case kMsgAreaMining:
        case kMsgAreaJewel:
        case kMsgAreaHunt:
        case kMsgAreaMedicine:
        case kMsgAreaSilver: {
            if (!reader) return 1;
            const std::uint32_t inside = reader->TakeBits(32);
            // Asked after the read and before any button changes, so a refused message leaves the
            // buttons as they were.
            if (RefuseCutMessage(*reader, messageId, "DlgPlayerBuff")) return 1;
            // Id 486 gives 486 - 483 = 3, DT_MEDICINE. A zero word gives 5 and hides all buttons,
            // whichever area the message names.
            ShowDigButton(inside != 0 ? static_cast<int>(messageId - kMsgAreaMining) : DT_COUNT);
            EnableDigButton();
            return 1;
        }
        case kMsgSpellBook:
        case kMsgSpellBookChange:
            EnableDigButton();
            return 1;
        default:
            return 0;
    }
}
