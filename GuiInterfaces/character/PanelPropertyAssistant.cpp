/*
 * Runs the assistant page, where the player sets up automatic potion use and automatic battle.
 * Settings live in recover_ and in the controller's BattleSettings; one set of methods copies them
 * into the controls, another reads the controls back, stamps the result and writes it to the
 * character's profile. Edits also raise a changed flag, and a timer or the hiding of the page
 * sends the flagged records to the server. Records arriving from the profile or the server replace
 * the live ones unless their stamp is older. While the code itself fills controls, applying_ keeps
 * the resulting events from being saved as edits.
 */
#include "GuiInterfaces/character/PanelPropertyAssistant.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "GuiInterfaces/combat/DlgPickUpSetting.h"
#include "GuiInterfaces/combat/DlgSpell.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "game/items/ItemLocations.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemCooldownSweep.h"
#include "game/slots/SlotDragData.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "game/slots/SpellSlotObject.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSpellSpec.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/combat/AutoRepair.h"
#include "GuiInterfaces/items/ItemRequests.h"
#include "game/screens/UIProfiles.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDDragData.h"
#include "hudlib/HUDDurationText.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDNumberEditBox.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Clock.h"
#include "services/timers/IntervalTimer.h"
#include "services/timers/IntervalTimerList.h"
#include "services/text/FormatText.h"
#include "shell/DataLayer.h"
#include "shell/CursorMgr.h"
#include "shell/DataLayerMessageHandler.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

namespace {
constexpr const char* kLogFile = "GuiInterfaces\\PanelPropertyAssistant";

constexpr std::uint32_t kMsgAutoFightAnswer = 63;  // INLMSG_AUTOFIGHT_RESPONSE
constexpr std::uint32_t kMsgSpellState = 64;       // INLMSG_AUTOFIGHT_SPELLSTATE
constexpr std::uint32_t kMsgPickUpAnswer = 78;     // INLMSG_PICK_ITEM_RESPONSE
constexpr std::uint32_t kMsgAssailant = 119;       // INLMSG_ASSAILANT_SELECTD
constexpr std::uint32_t kMsgItemRemoved = 120;     // INLMSG_NOTIFY_ASS_REMOV_WORLDEITEM
constexpr std::uint32_t kMsgItemUpdate = 258;      // INLMSG_ITEM_INSTANCE_UPDATE
constexpr std::uint32_t kMsgItemCooling = 265;     // INLMSG_S2C_ITEMCOOLING_UPDATE
constexpr std::uint32_t kMsgStoredSetting = 758;   // INLMSG_NTFY_CHAR_SETTING
constexpr std::uint32_t kMsgTimeReset = 924;
// The constructor subscribes to this list and the destructor unsubscribes from the same list, so
// an id added here needs a matching case in OnMessage and nothing else.
constexpr std::uint32_t kMessages[] = {kMsgPlayerLogin,  kMsgTimeReset,   kMsgPlayerLogout, kMsgAutoFightAnswer,
                                       kMsgSpellState,   kMsgPickUpAnswer, kMsgAssailant,   kMsgItemRemoved,
                                       kMsgItemUpdate,   kMsgContainerUpdate, kMsgItemCooling, kMsgCurrency,
                                       kMsgStoredSetting};

constexpr std::uint32_t kStoredTextLimit = 1024; // a stored record's text is 60 or 144 characters
constexpr std::int32_t kAttrRemaining = 148; // remaining auto-battle time in seconds
constexpr std::uint32_t kGreyed = SlotObject::kFlagMarked;
constexpr std::int32_t kDropHandled = 0x4; // the drag result's handled value

struct PresetRow {
    // Book positions tried from left to right by ApplyPreset. Only the first count entries are
    // meant: the unfilled ones are 0, which is itself a position used in the second preset.
    std::int32_t candidates[4];
    // With 0 the preset leaves the spell slot empty.
    int count;
    std::int32_t frequency; // -1 all along
};
// [preset][variant][spell]; variant 0 for professions 1, 2 and 3.
constexpr PresetRow kPresets[2][2][3] = {
    {{{{1, 3, 2, 1}, 4, -1}, {{5046}, 1, -1}, {{}, 0, -1}}, {{{1, 3, 2, 1}, 4, -1}, {{5047}, 1, -1}, {{}, 0, -1}}},
    {{{{0, 3, 2, 1}, 4, 6}, {{5026}, 1, -1}, {{5046}, 1, -1}}, {{{0}, 1, 6}, {{5028}, 1, -1}, {{5047}, 1, -1}}},
};

// A number is shown from 2 upwards; for 1 or 0 the text is empty, and SetSlotCount tells these two
// apart by greying the slot.
std::wstring CountText(int count) {
    return count > 1 ? std::to_wstring(count) : std::wstring();
}

// Reads either kind of two-state control through one call. A null pointer or another control type
// fails both casts and counts as unchecked.
int Checked(const CHUDWindow* w) {
    if (const auto* c = dynamic_cast<const CHUDCheckBox*>(w)) return c->GetCheck() ? 1 : 0;
    if (const auto* r = dynamic_cast<const CHUDRadioButton*>(w)) return r->GetCheck() ? 1 : 0;
    return 0;
}

// Gives null while the data templates do not exist, so callers have to treat a null template as an
// unknown item.
const ItemTemplate* TemplateOf(std::int32_t id) {
    return g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(id) : nullptr;
}

// The grey flag is cleared before it is perhaps set again, so an item that comes back into the bag
// loses its grey look. Count 0 gives a grey icon without a number, 1 a normal icon without a
// number, 5 a normal icon with "5".
void SetSlotCount(HUDSlot* slot, int count) {
    SlotObject* object = slot ? slot->GetObject() : nullptr;
    if (!object) return;
    object->ClearFlags(kGreyed);
    if (count == 0) object->SetFlags(kGreyed);
    object->SetCountText(CountText(count));
}
} // namespace

// Messages can arrive from here on, before OnLayoutLoaded has bound the controls, which is why the
// methods reached from OnMessage test their control pointers first.
PanelPropertyAssistant::PanelPropertyAssistant(CHUDWindow* parent) : CHUDPanel(parent) {
    for (std::uint32_t id : kMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PanelPropertyAssistant::OnMessage));
    // When the controller swaps a potion, the new item takes the same path as one placed by hand:
    // it is checked, shown in slot i and saved.
    controller_.SetPotionReplaced([this](const ItemInstanceRecord* item, int i) { SetRecoverItem(item, i); });
}

PanelPropertyAssistant::~PanelPropertyAssistant() {
    for (std::uint32_t id : kMessages) DataLayer_Instance().Unsubscribe(id, this);
    // The timer list was given a raw pointer while saveTimer_ owns the timer, so the entry must
    // leave the list before the member is destroyed.
    if (saveTimer_) IntervalTimerList::Instance().Remove(saveTimer_.get());
}

// Binds the controls first and attaches the events afterwards, since the second half uses the
// bound pointers without testing them. Control names end in the array index, so RadPoint0 and
// RadPoint1 become m_pRadPoint[0] and [1].
bool PanelPropertyAssistant::OnLayoutLoaded() {
#define BIND(T, member, name) ZOR_BIND_PANEL_CONTROL(T, member, name, kLogFile)
    BIND(CHUDButton, m_RecoverUI.m_pBtnAutoEat, "DlgProperty_Assistant_BtnAutoEat");
    // Index 0 is the life potion and index 1 the mana potion; PlacePotion enforces this, and the
    // arrays in RecoverSettings use the same order.
    for (int nIdx = 0; nIdx < 2; ++nIdx) {
        const std::string n = std::to_string(nIdx);
        BIND(CHUDRadioButton, m_RecoverUI.m_pRadPoint[nIdx], ("DlgProperty_Assistant_RadPoint" + n).c_str());
        BIND(CHUDRadioButton, m_RecoverUI.m_pRadPercent[nIdx], ("DlgProperty_Assistant_RadPercent" + n).c_str());
        BIND(CHUDNumberEditBox, m_RecoverUI.m_pEdtPoint[nIdx], ("DlgProperty_Assistant_EdtPoint" + n).c_str());
        BIND(CHUDNumberEditBox, m_RecoverUI.m_pEdtPercent[nIdx], ("DlgProperty_Assistant_EdtPercent" + n).c_str());
        BIND(HUDSlot, m_RecoverUI.m_pSlotArray[nIdx], ("DlgProperty_Assistant_RecoverSlot" + n).c_str());
    }
    for (int nIdx = 0; nIdx < 3; ++nIdx) {
        const std::string n = std::to_string(nIdx);
        BIND(HUDSlot, m_FightUI.m_pSlotSpell[nIdx], ("DlgProperty_Assistant_SlotSpell_" + n).c_str());
        BIND(CHUDRadioButton, m_FightUI.m_pRadAllAlong[nIdx], ("DlgProperty_Assistant_RadAllAlong_" + n).c_str());
        BIND(CHUDRadioButton, m_FightUI.m_pRadFrequency[nIdx], ("DlgProperty_Assistant_RadFrequency_" + n).c_str());
        BIND(CHUDNumberEditBox, m_FightUI.m_pEdtFrequency[nIdx], ("DlgProperty_Assistant_EdtFrequency_" + n).c_str());
    }
    BIND(CHUDCheckBox, m_FightUI.m_pChkAutoTrump, "DlgProperty_Assistant_ChkAutoTrump");
    BIND(CHUDCheckBox, m_FightUI.m_pChkAutoTrumpFirst, "DlgProperty_Assistant_ChkAutoTrumpFirst");
    BIND(CHUDCheckBox, m_FightUI.m_pChkAutoRepair, "DlgProperty_Assistant_ChkAutoRepair");
    BIND(CHUDNumberEditBox, m_FightUI.m_pEdtAreaRadius, "DlgProperty_Assistant_EdtAreaRadius");
    BIND(CHUDLabel, m_FightUI.m_pLblTime, "DlgProperty_Assistant_LblTime");
    BIND(CHUDButton, m_FightUI.m_pBtnAutoPickUp, "DlgProperty_Assistant_BtnAutoPickUp");
    BIND(CHUDButton, m_FightUI.m_pBtnAutoFight, "DlgProperty_Assistant_BtnAutoFight");
    BIND(CHUDButton, m_FightUI.m_pBtnAuto1, "DlgProperty_Assistant_BtnAuto1");
    BIND(CHUDButton, m_FightUI.m_pBtnAuto2, "DlgProperty_Assistant_BtnAuto2");
#undef BIND

    m_RecoverUI.m_pBtnAutoEat->BindNativeEvent(this, HUDEvent::Click, &PanelPropertyAssistant::OnAutoEat);
    for (int i = 0; i < 2; ++i) {
        m_RecoverUI.m_pRadPoint[i]->BindNativeEvent(this, HUDEvent::Checked, &PanelPropertyAssistant::OnRecoverChanged);
        m_RecoverUI.m_pRadPercent[i]->BindNativeEvent(this, HUDEvent::Checked, &PanelPropertyAssistant::OnRecoverChanged);
        m_RecoverUI.m_pEdtPoint[i]->BindNativeEvent(this, HUDEvent::TextChanged, &PanelPropertyAssistant::OnRecoverChanged);
        m_RecoverUI.m_pEdtPercent[i]->BindNativeEvent(this, HUDEvent::TextChanged,
                                                      &PanelPropertyAssistant::OnRecoverChanged);
        HUDSlot* slot = m_RecoverUI.m_pSlotArray[i];
        slot->slotTag = kPotionContainer;
        slot->slotIndex = i;
        slot->BindNativeEvent(this, HUDSlot::kEventRightClick, &PanelPropertyAssistant::OnSlotRightClick);
        slot->BindNativeEvent(this, HUDEvent::DragOver, &PanelPropertyAssistant::OnPotionDragOver);
        slot->BindNativeEvent(this, HUDEvent::Drop, &PanelPropertyAssistant::OnPotionDrop);
    }
    for (int i = 0; i < 3; ++i) {
        HUDSlot* slot = m_FightUI.m_pSlotSpell[i];
        slot->slotTag = kSpellContainer;
        // Spell slots are numbered 2 to 4, after potion slots 0 and 1. OnSlotRightClick tells the
        // two groups apart by this index, and SetFightSlot and GetFightSlot expect the same
        // numbers.
        slot->slotIndex = i + 2;
        // Spell slots get no drag handlers here, unlike the potion slots; a right click is what
        // empties them.
        slot->SetDraggable(0);
        slot->BindNativeEvent(this, HUDSlot::kEventRightClick, &PanelPropertyAssistant::OnSlotRightClick);
        m_FightUI.m_pRadAllAlong[i]->BindNativeEvent(this, HUDEvent::Checked, &PanelPropertyAssistant::OnFightChanged);
        m_FightUI.m_pRadFrequency[i]->BindNativeEvent(this, HUDEvent::Checked, &PanelPropertyAssistant::OnFightChanged);
        m_FightUI.m_pEdtFrequency[i]->BindNativeEvent(this, HUDEvent::TextChanged,
                                                      &PanelPropertyAssistant::OnFightChanged);
    }
    m_FightUI.m_pChkAutoTrump->BindNativeEvent(this, HUDEvent::Checked, &PanelPropertyAssistant::OnAutoTrump);
    m_FightUI.m_pChkAutoTrumpFirst->BindNativeEvent(this, HUDEvent::Checked, &PanelPropertyAssistant::OnFightChanged);
    m_FightUI.m_pChkAutoRepair->BindNativeEvent(this, HUDEvent::Checked, &PanelPropertyAssistant::OnAutoRepair);
    m_FightUI.m_pEdtAreaRadius->BindNativeEvent(this, HUDEvent::TextChanged, &PanelPropertyAssistant::OnRadius);
    m_FightUI.m_pBtnAutoPickUp->BindNativeEvent(this, HUDEvent::Click, &PanelPropertyAssistant::OnAutoPickUp);
    m_FightUI.m_pBtnAutoFight->BindNativeEvent(this, HUDEvent::Click, &PanelPropertyAssistant::OnAutoFight);
    m_FightUI.m_pBtnAuto1->BindNativeEvent(this, HUDEvent::Click, &PanelPropertyAssistant::OnPreset);
    m_FightUI.m_pBtnAuto2->BindNativeEvent(this, HUDEvent::Click, &PanelPropertyAssistant::OnPreset);
    SetFightButton(false);
    SetAutoEatButton(recover_.autoEat != 0);
    return true;
}

// ---- show, hide, timer ---------------------------------------------------------------------------------

void PanelPropertyAssistant::OnShow() {
    CHUDPanel::OnShow();
    // Settings may have changed while the page was hidden, so the controls are filled again from
    // the live records.
    ApplyRecoverSettings();
    ApplyFightSettings();
    // The timer is created on the first show and then kept; later shows just start it again after
    // OnPageHidden has stopped it.
    if (!saveTimer_) {
        saveTimer_ = std::make_unique<IntervalTimer>(
            MakeTimerCallback(this, &PanelPropertyAssistant::OnSaveTimer), kSaveTimerMs);
        IntervalTimerList::Instance().Add(saveTimer_.get());
    }
    saveTimer_->Start(true);
}

void PanelPropertyAssistant::OnHide() {
    CHUDPanel::OnHide();
    OnPageHidden();
}

void PanelPropertyAssistant::OnPageHidden() {
    if (saveTimer_) saveTimer_->Stop();
    // With the timer stopped, nothing else would send edits made since its last run, so they go
    // out now.
    SendChangedSettings();
}

void PanelPropertyAssistant::OnSaveTimer(IntervalTimer*) {
    SendChangedSettings();
}

// Each record is written as one flag bit, followed, if the bit is set, by a 32-bit length and the
// text, battle settings first. If only the recovery settings changed, the message holds 0, then 1,
// length and text.
void PanelPropertyAssistant::SendChangedSettings() {
    if (!fightChanged_ && !recoverChanged_) return;
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgSaveSetting);
    // Returning here leaves the changed flags set, so the next timer run tries again.
    if (!message) return;
    const auto put = [&](const std::string& text) {
        // The length is one more than the number of characters, counting a closing zero: a text of
        // 60 characters is announced as 61.
        message->PutBits(static_cast<std::uint32_t>(text.size() + 1), 32);
        message->PutText(text.c_str());
    };
    message->PutBits(fightChanged_ ? 1 : 0, 1);
    if (fightChanged_) put(controller_.Settings().ToBase64());
    message->PutBits(recoverChanged_ ? 1 : 0, 1);
    if (recoverChanged_) put(recover_.ToBase64());
    // Both flags are cleared together, as either record that was flagged is now in the message. A
    // later edit raises its flag again.
    fightChanged_ = recoverChanged_ = 0;
    SendToServer(message, 0);
}

// ---- auto-battle ---------------------------------------------------------------------------------------

void PanelPropertyAssistant::RequestAutoBattle(bool on) {
    // Stopping takes effect here at once, without waiting for the server. Starting does not: the
    // battle begins in StartedAutoBattle when the server answers 0.
    if (!on) StopLocally();
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgAutoFightRequest);
    if (!message) return;
    // The value is the reverse of the parameter: 0 asks to start and 1 asks to stop.
    message->PutBits(on ? 0 : 1, 32);
    SendToServer(message, 0);
}

// Reached when the server has granted the start. The repair check is made once here, because
// MaybeAutoRepair otherwise waits for a container, a currency change or a click on the repair box.
void PanelPropertyAssistant::StartedAutoBattle() {
    autoBattle_ = 1;
    SetFightButton(true);
    controller_.Start();
    if (controller_.Settings().autoRepair) AutoRepair(controller_);
    ResetRemainingTime();
}

// May be called when no battle is running, for example on answer 2 after the player has already
// stopped; the controller is then left alone, while the button and the time are still brought up
// to date.
void PanelPropertyAssistant::StopLocally() {
    SetFightButton(false);
    if (autoBattle_) controller_.Stop();
    autoBattle_ = 0;
    ResetRemainingTime();
}

void PanelPropertyAssistant::AutoBattleCastSpell(std::int32_t spellId) {
    castSpell_ = spellId;
    controller_.CastSpell(spellId);
}

// Called whenever something that matters for repair may have changed. It needs both the setting
// and a running battle, so ticking the box outside a battle does nothing yet.
void PanelPropertyAssistant::MaybeAutoRepair() {
    if (controller_.Settings().autoRepair && autoBattle_) AutoRepair(controller_);
}

void PanelPropertyAssistant::Tick() {
    // Potion use depends on autoEat alone and goes on without a battle; the countdown and the
    // battle step need autoBattle_.
    if (recover_.autoEat) controller_.RecoverTick(recover_);
    if (autoBattle_) {
        UpdateRemainingTime();
        controller_.BattleTick();
    }
}

// Takes the server's figure and the present time as a new starting point. The countdown is worked
// out from these two values instead of being decreased step by step, so irregular ticks do not
// make it drift.
void PanelPropertyAssistant::ResetRemainingTime() {
    const PlayerRecord* me = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    remaining_ = me ? me->Attr(kAttrRemaining) : 0;
    remainStart_ = CHUDManager_Instance().GetTime();
    remainShown_ = 0;
    ShowRemaining(remaining_);
}

void PanelPropertyAssistant::UpdateRemainingTime() {
    const auto elapsed = static_cast<std::int32_t>(CHUDManager_Instance().GetTime() - remainStart_);
    // The label is rewritten only when the elapsed count has grown. From 3600, an elapsed 5 shows
    // 3595, and further ticks at 5 return here.
    if (elapsed <= remainShown_) return;
    // The floor keeps an overrun countdown from going negative: 3 remaining and 10 elapsed shows
    // 0, not -7.
    ShowRemaining(std::max(remaining_ - elapsed, 0));
    remainShown_ = elapsed;
}

void PanelPropertyAssistant::ShowRemaining(std::int32_t seconds) {
    if (!m_FightUI.m_pLblTime) return;
    std::wstring duration = FormatDurationLargest(seconds, 3);
    // The formatter can give an empty text; a 0 is put in so that the caption still holds a
    // figure.
    if (duration.empty()) duration = L"0";
    CHUDString text;
    FormatTextW(text, GetHUDString("IDS_DLG_PROPERTY_ASSISTANT_LBLTIMER"), duration);
    m_FightUI.m_pLblTime->SetCaption(text);
}

void PanelPropertyAssistant::SetFightButton(bool on) {
    if (!m_FightUI.m_pBtnAutoFight) return;
    m_FightUI.m_pBtnAutoFight->SetCaption(GetHUDString(on ? "IDS_DLG_PROPERTY_ASSISTANT_BTNAUTOFIGHT_CLOSE"
                                                           : "IDS_DLG_PROPERTY_ASSISTANT_BTNAUTOFIGHT_OPEN"));
}

void PanelPropertyAssistant::SetAutoEatButton(bool on) {
    if (!m_RecoverUI.m_pBtnAutoEat) return;
    m_RecoverUI.m_pBtnAutoEat->SetCaption(
        GetHUDString(on ? "IDS_DLG_PROPERTY_ASSISTANT_BTNAUTOEAT_CLOSE" : "IDS_DLG_PROPERTY_ASSISTANT_BTNAUTOEAT_OPEN"));
}

// ---- messages ------------------------------------------------------------------------------------------

int PanelPropertyAssistant::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    // A login message refused here counts as handled, but the remaining time is left as it was.
    if (messageId == kMsgPlayerLogin && RefuseCutIntake(messageId, "PanelPropertyAssistant")) return 1;
    // Returns 1 for the messages the page knows, even if their content was too short to use, and 0
    // for others. Values are read first and acted on only if the reader did not run past its end.
    switch (messageId) {
        case kMsgPlayerLogin:
        case kMsgTimeReset:
            ResetRemainingTime();
            return 1;
        case kMsgPlayerLogout:
            if (autoBattle_) StopLocally();
            // With these cleared, the next character's settings are read from that character's
            // profile instead of being taken as already loaded.
            recoverLoaded_ = fightLoaded_ = 0;
            // The stamps are zeroed so that the next character's records are not turned down for
            // being older than those of the character who just left.
            recover_.stamp = 0;
            controller_.Settings().stamp = 0;
            // OnAutoFight disables the button until an answer comes; after a logout that answer
            // may not come, so it is enabled here.
            if (m_FightUI.m_pBtnAutoFight) m_FightUI.m_pBtnAutoFight->Enable(1);
            if (g_pDlgPickUpSetting) g_pDlgPickUpSetting->Show(0);
            return 1;
        case kMsgAutoFightAnswer: {
            // Enabled before the content is checked, so an empty or cut answer does not leave the
            // button disabled.
            if (m_FightUI.m_pBtnAutoFight) m_FightUI.m_pBtnAutoFight->Enable(1);
            if (!reader) return 1;
            const std::uint32_t answer = reader->TakeBits(32);
            if (reader->Overrun()) return 1;
            // 0 starts the battle and 2 stops it. Other values change nothing apart from the
            // button enabled above.
            if (answer == 0) StartedAutoBattle();
            if (answer == 2) StopLocally();
            return 1;
        }
        case kMsgSpellState:
            if (reader) {
                const std::uint32_t value = reader->TakeBits(32);
                if (!reader->Overrun()) controller_.SetCasting(value != 0);
            }
            return 1;
        case kMsgPickUpAnswer:
            if (reader) {
                const std::uint64_t id = reader->TakeBits64(64);
                const auto code = static_cast<std::int32_t>(reader->TakeBits(32));
                if (!reader->Overrun()) controller_.OnPickUpResult(id, code);
            }
            return 1;
        case kMsgAssailant:
            if (reader) {
                const std::uint64_t id = reader->TakeBits64(64);
                if (!reader->Overrun()) controller_.OnAttacked(id);
            }
            return 1;
        case kMsgItemRemoved:
            if (reader) {
                char guid[RecoverSettings::kGuidField] = {};
                reader->TakeText(guid, sizeof guid);
                // Forces an end to the text even if the received one fills the whole buffer.
                guid[sizeof guid - 1] = 0;
                if (!reader->Overrun()) controller_.ForgetFailedItem(guid);
            }
            return 1;
        case kMsgItemUpdate:
        case kMsgContainerUpdate: {
            if (!reader) return 1;
            const std::uint32_t container = reader->TakeBits(32);
            if (reader->Overrun()) return 1;
            if (container == 1) MaybeAutoRepair();
            // Besides recounting the potions, the first bag update after a login is what loads the
            // recovery settings from the profile.
            if (container == ItemContainer::kBag) RefreshPotionSlots();
            return 1;
        }
        case kMsgItemCooling:
            UpdatePotionCooldowns();
            return 1;
        case kMsgCurrency:
            // The repair decides from the data layer's purse: a notice it refused asks for nothing.
            if (RefuseCutIntake(messageId, "PanelPropertyAssistant")) return 1;
            MaybeAutoRepair();
            return 1;
        case kMsgStoredSetting:
            ApplyStoredRecord(reader);
            return 1;
        default:
            return 0;
    }
}

// The message holds a kind (0 recovery, 1 battle), a length in bytes and the encoded text. A
// record that does not decode, is of another kind or has an older stamp than the live one is
// dropped; an equal stamp is accepted.
void PanelPropertyAssistant::ApplyStoredRecord(engine::MessageReader* reader) {
    if (!reader) return;
    const std::uint32_t kind = reader->TakeBits(32);
    const std::uint32_t length = reader->TakeBits(32);
    // The length comes from the message, so it is checked before it sizes the buffer.
    if (reader->Overrun() || length > kStoredTextLimit) return;
    // The extra zero byte ends the text for FromBase64, which gets no length.
    std::vector<char> text(length + 1, 0);
    reader->TakeData(text.data(), static_cast<std::size_t>(length) * 8);
    if (reader->Overrun()) return;
    if (kind == 0) {
        RecoverSettings stored;
        if (!RecoverSettings::FromBase64(text.data(), stored) || stored.stamp < recover_.stamp) return;
        // The times of last use belong to the running session, so they are carried over; otherwise
        // a new record would overwrite them.
        stored.lastUse[0] = recover_.lastUse[0];
        stored.lastUse[1] = recover_.lastUse[1];
        recover_ = stored;
        ApplyRecoverSettings();
    } else if (kind == 1) {
        BattleSettings stored;
        if (!BattleSettings::FromBase64(text.data(), stored) || stored.stamp < controller_.Settings().stamp) return;
        controller_.Settings() = stored;
        ApplyFightSettings();
    }
}

// Reads the profile once per login, though loads_ counts every call. If the server's record with
// stamp 5000 came first, a profile record with 3000 is ignored; in the other order the server's
// record replaces the profile's, so the newer one wins either way.
void PanelPropertyAssistant::LoadFightSettingsOnce() {
    ++loads_;
    if (fightLoaded_) return;
    fightLoaded_ = 1;
    BattleSettings loaded;
    AssistController::LoadBattleSettings(g_ProfileCharacter, loaded);
    if (loaded.stamp < controller_.Settings().stamp) return;
    controller_.Settings() = loaded;
    ApplyFightSettings();
}

// ---- fight settings ------------------------------------------------------------------------------------

void PanelPropertyAssistant::PutSpellObject(int i, SlotObject* object) {
    if (HUDSlot* slot = m_FightUI.m_pSlotSpell[i]) slot->SetObject(object);
}

void PanelPropertyAssistant::ApplyFightSettings() {
    // This one pointer stands for the whole group of battle controls: while it is null, the layout
    // has not been bound and there is nothing to fill.
    if (!m_FightUI.m_pChkAutoTrump) return;
    // Change events raised while the controls are being filled end in SaveFightSettings, which
    // returns while this is set. Without it, half-filled controls would be saved over the very
    // settings that s refers to.
    applying_ = true;
    const BattleSettings& s = controller_.Settings();
    for (int i = 0; i < BattleSettings::kSpellCount; ++i) {
        // Spells are stored by their position in the spell book, not by id. Without the spell
        // window there is no object to show and the slot is emptied.
        PutSpellObject(i, g_pDlgSpell ? g_pDlgSpell->FindSpellObject(s.spellPos[i]) : nullptr);
        m_FightUI.m_pEdtFrequency[i]->SetNumber(s.frequency[i]);
        m_FightUI.m_pRadAllAlong[i]->SetCheck(s.allAlong[i] ? 1 : 0);
        m_FightUI.m_pRadFrequency[i]->SetCheck(s.allAlong[i] ? 0 : 1);
    }
    m_FightUI.m_pEdtAreaRadius->SetNumber(s.radius);
    m_FightUI.m_pChkAutoTrump->SetCheck(s.autoTrump ? 1 : 0);
    m_FightUI.m_pChkAutoTrumpFirst->SetCheck(s.xpSpellsFirst ? 1 : 0);
    m_FightUI.m_pChkAutoRepair->SetCheck(s.autoRepair ? 1 : 0);
    m_FightUI.m_pChkAutoTrumpFirst->Enable(s.autoTrump ? 1 : 0);
    if (g_pDlgPickUpSetting) g_pDlgPickUpSetting->ApplySettings(s);
    applying_ = false;
}

// Reads the controls into a copy, stamps it and makes it the live record, then writes it to the
// profile. The server gets it later, through fightChanged_ and SendChangedSettings.
void PanelPropertyAssistant::SaveFightSettings() {
    if (applying_ || !m_FightUI.m_pChkAutoTrump) return;
    fightChanged_ = 1;
    // Starting from the live settings keeps the values that these controls do not cover, such as
    // the pick-up choices when that window does not exist.
    BattleSettings s = controller_.Settings();
    for (int i = 0; i < BattleSettings::kSpellCount; ++i) {
        const auto* spell = dynamic_cast<const SpellSlotObject*>(m_FightUI.m_pSlotSpell[i]->GetObject());
        const SpellTemplate* t = spell && g_pDataTemplate ? g_pDataTemplate->GetSpellTemplate(spell->GetSpellId()) : nullptr;
        // An empty slot, or a spell without a template, is stored as -1.
        s.spellPos[i] = t ? t->bookPosition : -1;
        s.frequency[i] = m_FightUI.m_pEdtFrequency[i]->GetNumber();
        s.allAlong[i] = static_cast<std::uint8_t>(Checked(m_FightUI.m_pRadAllAlong[i]));
    }
    s.radius = m_FightUI.m_pEdtAreaRadius->GetNumber();
    s.ClampRadius();
    s.autoTrump = static_cast<std::uint8_t>(Checked(m_FightUI.m_pChkAutoTrump));
    s.xpSpellsFirst = static_cast<std::uint8_t>(Checked(m_FightUI.m_pChkAutoTrumpFirst));
    s.autoRepair = static_cast<std::uint8_t>(Checked(m_FightUI.m_pChkAutoRepair));
    if (g_pDlgPickUpSetting) g_pDlgPickUpSetting->CollectSettings(s);
    // The new stamp makes ApplyStoredRecord and LoadFightSettingsOnce turn down records saved
    // before this edit.
    s.stamp = platform::GetTickCountMs();
    controller_.Settings() = s;
    controller_.SaveBattleSettings(g_ProfileCharacter);
}

void PanelPropertyAssistant::SetFightSlot(SlotObject* object, int slot) {
    // Accepts slot numbers 2 to 4 and turns them into array indexes 0 to 2, so slot 3 is index 1.
    // Other numbers are ignored.
    if (slot < 2 || slot > 4 || !m_FightUI.m_pSlotSpell[slot - 2]) return;
    PutSpellObject(slot - 2, object);
    SaveFightSettings();
}

SlotObject* PanelPropertyAssistant::GetFightSlot(int slot) const {
    if (slot < 2 || slot > 4 || !m_FightUI.m_pSlotSpell[slot - 2]) return nullptr;
    return m_FightUI.m_pSlotSpell[slot - 2]->GetObject();
}

// Fills the spell slots from a preset row, taking the first candidate the character has learned.
// For profession 1 and preset 0, the first slot tries positions 1, 3, 2 and 1; if 1 is not learned
// but 3 is, the spell at 3 is used. Professions outside 1 to 3 use the second variant.
void PanelPropertyAssistant::ApplyPreset(int preset) {
    const PlayerRecord* me = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    if (!me || preset < 0 || preset > 1 || !m_FightUI.m_pChkAutoTrump) return;
    const std::int32_t profession = me->Attr(PlayerRecord::kProfession);
    const int variant = profession >= 1 && profession <= 3 ? 0 : 1;
    for (int i = 0; i < BattleSettings::kSpellCount; ++i) {
        const PresetRow& row = kPresets[preset][variant][i];
        PutSpellObject(i, nullptr);
        SlotObject* object = nullptr;
        bool learned = false;
        for (int c = 0; c < row.count && !learned; ++c) {
            const LearnedSpell* spell = g_pSpellSpec ? g_pSpellSpec->GetLearnedSpellAt(row.candidates[c]) : nullptr;
            if (!spell) continue;
            learned = true;
            object = g_pDlgSpell ? g_pDlgSpell->FindSpellObjectBySpellId(spell->spellId) : nullptr;
        }
        // If no candidate is learned, the slot still shows the first one, taken from the spell
        // book by position.
        if (!learned && row.count > 0 && g_pDlgSpell) object = g_pDlgSpell->FindSpellObject(row.candidates[0]);
        PutSpellObject(i, object);
        // Set for the control changes of this row and lifted before the save below, which would
        // otherwise return without saving.
        applying_ = true;
        // A value of -1 selects "all along" and leaves the number box as it was; another value,
        // such as 6, selects the frequency button and is put in the box.
        if (row.frequency == -1) {
            m_FightUI.m_pRadAllAlong[i]->SetCheck(1);
            m_FightUI.m_pRadFrequency[i]->SetCheck(0);
        } else {
            m_FightUI.m_pRadFrequency[i]->SetCheck(1);
            m_FightUI.m_pRadAllAlong[i]->SetCheck(0);
            m_FightUI.m_pEdtFrequency[i]->SetNumber(row.frequency);
        }
        applying_ = false;
        SaveFightSettings();
    }
    applying_ = true;
    m_FightUI.m_pEdtAreaRadius->SetNumber(1500);
    m_FightUI.m_pChkAutoTrump->SetCheck(1);
    m_FightUI.m_pChkAutoTrumpFirst->SetCheck(1);
    // OnAutoTrump returns early while applying_ is set, so its effect on the dependent box has to
    // be repeated by hand.
    m_FightUI.m_pChkAutoTrumpFirst->Enable(1);
    m_FightUI.m_pChkAutoRepair->SetCheck(1);
    applying_ = false;
    SaveFightSettings();
}

// ---- recover settings ----------------------------------------------------------------------------------

void PanelPropertyAssistant::ApplyRecoverSettings() {
    if (!m_RecoverUI.m_pBtnAutoEat) return;
    applying_ = true;
    SetAutoEatButton(recover_.autoEat != 0);
    for (int i = 0; i < 2; ++i) {
        // Mode 0 is a fixed amount and mode 1 a percentage. Another value leaves both buttons
        // unchecked, and the next save would then store 1.
        m_RecoverUI.m_pRadPoint[i]->SetCheck(recover_.mode[i] == 0 ? 1 : 0);
        m_RecoverUI.m_pRadPercent[i]->SetCheck(recover_.mode[i] == 1 ? 1 : 0);
        m_RecoverUI.m_pEdtPoint[i]->SetNumber(recover_.point[i]);
        m_RecoverUI.m_pEdtPercent[i]->SetNumber(recover_.percent[i]);
        const ItemTemplate* t = TemplateOf(recover_.item[i]);
        const ItemInstanceRecord* item = nullptr;
        // An item of kind 60 is looked up as one particular item by its guid; for other kinds, an
        // item of the same template in the bag will do.
        if (t && t->kind == 60)
            item = FindBagItemByGuid(recover_.guid[i]);
        else if (t && g_pItemDAO)
            item = g_pItemDAO->FindItemByTemplate(ItemContainer::kBag, t->id, 0);
        PlacePotion(i, t, item);
    }
    applying_ = false;
}

// Shows a potion in slot i, as a real item if one is at hand, or else as a greyed picture of its
// template, so the choice stays visible after the last one is used. A null template empties the
// slot.
void PanelPropertyAssistant::PlacePotion(int i, const ItemTemplate* t, const ItemInstanceRecord* item) {
    HUDSlot* slot = m_RecoverUI.m_pSlotArray[i];
    if (!slot) return;
    if (!t) {
        slot->SetObject(nullptr);
        return;
    }
    // Slot 0 takes only items that restore life and slot 1 only items that restore mana; an
    // unsuitable one leaves the slot's content unchanged.
    if ((i == 0 && t->lifeRestore <= 0) || (i == 1 && t->manaRestore <= 0)) return;
    const int count = g_pItemDAO ? g_pItemDAO->CountItemsByTemplate(ItemContainer::kBag, t->id, 0) : 0;
    ItemSlotObject* object = item && count > 0 ? MakeItemSlotObject(item, 1) : MakeItemTemplateSlotObject(t);
    if (!object) return;
    slot->SetObject(object);
    // The count is 0 when no item was passed, even if the bag holds others of the template. This
    // happens for kind 60 when the stored guid is gone; RefreshPotionSlots then looks for a
    // replacement.
    SetSlotCount(slot, item && count > 0 ? count : 0);
}

void PanelPropertyAssistant::SetRecoverItem(const ItemInstanceRecord* item, int slot) {
    if (!item || slot < 0 || slot > 1) return;
    const ItemTemplate* t = TemplateOf(item->templateId);
    if (!t) return;
    // Kinds 2 and 60 are accepted as potions; others bring an error message and change nothing.
    if (t->kind != 2 && t->kind != 60) {
        PromptService_Instance().ShowErrorMessage(kErrorNotPotion);
        return;
    }
    PlacePotion(slot, t, item);
    // Saving reads the slot back, so if PlacePotion refused the item, the potion that was already
    // there is what gets stored.
    SaveRecoverSettings();
}

SlotObject* PanelPropertyAssistant::GetRecoverSlotObject(int slot) const {
    if (slot < 0 || slot > 1 || !m_RecoverUI.m_pSlotArray[slot]) return nullptr;
    return m_RecoverUI.m_pSlotArray[slot]->GetObject();
}

void PanelPropertyAssistant::SaveRecoverSettings() {
    if (applying_ || !m_RecoverUI.m_pBtnAutoEat) return;
    recoverChanged_ = 1;
    // The copy carries over autoEat and the times of last use, which are not read from the
    // controls below.
    RecoverSettings s = recover_;
    for (int i = 0; i < 2; ++i) {
        const auto* object = dynamic_cast<const ItemSlotObject*>(m_RecoverUI.m_pSlotArray[i]->GetObject());
        s.item[i] = object ? object->GetTemplateId() : 0;
        const ItemInstanceRecord* item = object ? object->GetItemRecord() : nullptr;
        const ItemTemplate* t = item ? TemplateOf(item->templateId) : nullptr;
        // The guid is updated only for kind 60 with a real item behind the slot. Otherwise the
        // stored one stays, so an item that is missing for the moment can still be found by it
        // later.
        if (item && t && t->kind == 60) s.guid[i] = RecoverSettings::ValidGuid(item->guid);
        s.mode[i] = Checked(m_RecoverUI.m_pRadPoint[i]) ? 0 : 1;
        s.point[i] = m_RecoverUI.m_pEdtPoint[i]->GetNumber();
        s.percent[i] = m_RecoverUI.m_pEdtPercent[i]->GetNumber();
    }
    s.stamp = platform::GetTickCountMs();
    recover_ = s;
    AssistController::SaveRecoverSettings(g_ProfileCharacter, recover_);
}

void PanelPropertyAssistant::UpdatePotionCooldowns() {
    if (!g_pItemDAO) return;
    for (HUDSlot* slot : m_RecoverUI.m_pSlotArray) {
        const auto* object = slot ? dynamic_cast<const ItemSlotObject*>(slot->GetObject()) : nullptr;
        // An empty slot, or a potion no longer in the bag, has nothing to cool down and is
        // skipped.
        if (!object || g_pItemDAO->CountItemsByTemplate(ItemContainer::kBag, object->GetTemplateId(), 0) <= 0) continue;
        StartItemCooldownSweep(object->GetMarkSprite(), object->GetTemplateId());
    }
}

void PanelPropertyAssistant::RefreshPotionSlots() {
    if (!m_RecoverUI.m_pBtnAutoEat) return;
    // Done once per login. The flag is set before loading, so a profile record that turns out
    // older than the live one is not read again on every bag update.
    if (!recoverLoaded_) {
        recoverLoaded_ = 1;
        RecoverSettings loaded;
        AssistController::LoadRecoverSettings(g_ProfileCharacter, loaded);
        if (loaded.stamp >= recover_.stamp) {
            loaded.lastUse[0] = recover_.lastUse[0];
            loaded.lastUse[1] = recover_.lastUse[1];
            recover_ = loaded;
            ApplyRecoverSettings();
        }
    }
    for (int i = 0; i < 2; ++i) {
        HUDSlot* slot = m_RecoverUI.m_pSlotArray[i];
        const auto* object = dynamic_cast<const ItemSlotObject*>(slot->GetObject());
        if (!object) continue;
        // Copied out first, because SetRecoverItem below puts another object into the slot.
        const std::int32_t templateId = object->GetTemplateId();
        const int count = g_pItemDAO ? g_pItemDAO->CountItemsByTemplate(ItemContainer::kBag, templateId, 0) : 0;
        const ItemTemplate* t = TemplateOf(templateId);
        const ItemInstanceRecord* byGuid = FindBagItemByGuid(recover_.guid[i]);
        // For kind 60 the chosen item itself can be used up while others of its template remain.
        // One of those takes its place, and SetRecoverItem saves its guid for the next search. If
        // there is none, the slot is just recounted and turns grey at 0.
        if (!byGuid && t && t->kind == 60 && g_pItemDAO) {
            if (const ItemInstanceRecord* other = g_pItemDAO->FindItemByTemplate(ItemContainer::kBag, templateId, 0)) {
                SetRecoverItem(other, i);
                SetSlotCount(slot, count);
                continue;
            }
        }
        SetSlotCount(slot, count);
    }
}

// ---- control events ------------------------------------------------------------------------------------

void PanelPropertyAssistant::OnAutoEat(CHUDEventArgs*) {
    // Flipped in the live record before saving, since SaveRecoverSettings copies this value and
    // does not read it from a control.
    recover_.autoEat = recover_.autoEat ? 0 : 1;
    SetAutoEatButton(recover_.autoEat != 0);
    SaveRecoverSettings();
}

void PanelPropertyAssistant::OnRecoverChanged(CHUDEventArgs*) {
    SaveRecoverSettings();
}

void PanelPropertyAssistant::OnFightChanged(CHUDEventArgs*) {
    SaveFightSettings();
}

void PanelPropertyAssistant::OnAutoTrump(CHUDEventArgs*) {
    if (applying_) return;
    const bool on = Checked(m_FightUI.m_pChkAutoTrump) != 0;
    // Switching on also ticks the dependent box. Switching off leaves its tick as it is and only
    // disables it.
    if (on) m_FightUI.m_pChkAutoTrumpFirst->SetCheck(1);
    m_FightUI.m_pChkAutoTrumpFirst->Enable(on ? 1 : 0);
    SaveFightSettings();
}

void PanelPropertyAssistant::OnAutoRepair(CHUDEventArgs*) {
    if (applying_) return;
    // The save must come first, because MaybeAutoRepair reads the new choice from the controller's
    // settings, not from the box.
    SaveFightSettings();
    MaybeAutoRepair();
}

void PanelPropertyAssistant::OnRadius(CHUDEventArgs*) {
    if (applying_) return;
    if (m_FightUI.m_pEdtAreaRadius->GetNumber() > BattleSettings::kMaxRadius) {
        // Keeps a change event from this correction from entering the handler again; the one save
        // below then stores the corrected number.
        applying_ = true;
        m_FightUI.m_pEdtAreaRadius->SetNumber(BattleSettings::kMaxRadius);
        applying_ = false;
    }
    SaveFightSettings();
}

void PanelPropertyAssistant::OnAutoPickUp(CHUDEventArgs*) {
    if (g_pDlgPickUpSetting) g_pDlgPickUpSetting->Show(g_pDlgPickUpSetting->IsVisible() ? 0 : 1);
}

void PanelPropertyAssistant::OnAutoFight(CHUDEventArgs*) {
    RequestAutoBattle(!autoBattle_);
    // Blocks a second request until the server's answer, or a logout, enables the button again.
    m_FightUI.m_pBtnAutoFight->Enable(0);
}

void PanelPropertyAssistant::OnPreset(CHUDEventArgs* args) {
    // Anything other than the second button, including missing arguments, selects the first
    // preset.
    ApplyPreset(args && args->sender == m_FightUI.m_pBtnAuto2 ? 1 : 0);
}

void PanelPropertyAssistant::OnSlotRightClick(CHUDEventArgs* args) {
    auto* slot = args ? dynamic_cast<HUDSlot*>(args->sender) : nullptr;
    if (!slot) return;
    // The slot is emptied before saving, because the save reads the slot's content: a potion then
    // becomes item 0 and a spell position -1.
    slot->SetObject(nullptr);
    if (slot->slotIndex <= 1)
        SaveRecoverSettings();
    else
        SaveFightSettings();
}

// A potion dragged off its slot onto empty screen leaves the slot; dropped on a window it stays.
void PanelPropertyAssistant::OnPotionDragOver(CHUDDragArgs* args) {
    if (args) args->SetResultFlag(HUDDragResult::Accept, args->target == nullptr);
}

void PanelPropertyAssistant::OnPotionDrop(CHUDDragArgs* args) {
    if (!args || !args->data) return;
    // Drags that did not start from a slot are marked as not handled.
    if (args->data->GetDragType() != SlotDragKind::kSlot) {
        args->SetResultFlag(kDropHandled, false);
        return;
    }
    auto* slot = dynamic_cast<HUDSlot*>(args->source);
    // A drop on a window leaves the potion in its slot and the result flags as they were.
    if (args->target || !slot) return;
    // The drop is finished here, so the drag picture and the locked cursor are put back before the
    // slot is emptied.
    CHUDInput_Instance().HideDragIcon();
    CursorMgr& cursor = CursorMgr_Instance();
    cursor.Unlock();
    cursor.SetDefaultCursor();
    slot->SetObject(nullptr);
    SaveRecoverSettings();
    args->SetResultFlag(kDropHandled, true);
}
