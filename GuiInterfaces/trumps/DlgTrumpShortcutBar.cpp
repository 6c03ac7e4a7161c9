/*
 * Drives the bar with the spells of the equipped trumps, the XP and nimbus gauges and the
 * activation button. Messages arrive in OnMessage: equipment changes refill the slots, trump
 * messages grey them, and kMsgTrumpSpValue moves the XP state that EnterState keeps in state_.
 * Update then draws the XP gauge from state_ and stateTime_. Slots go in pairs, trump t having its
 * trump spell at 2t and its XP spell at 2t + 1. Greying sits on the slot's object, not on the
 * slot, while burnt_ remembers burnt trumps by guid so that RefreshAll can grey them again.
 */
#include "GuiInterfaces/trumps/DlgTrumpShortcutBar.h"
#include "game/common/DialogLinks.h"
#include "game/common/utlCommon.h"

#include <algorithm>
#include <cmath>

#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/character/PanelPropertyEquipment.h"
#include "GuiInterfaces/combat/DlgSpell.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SpellSlotObject.h"
#include "GuiInterfaces/trumps/TrumpShortcutBar_OnDrop.h"
#include "datalayer/CBuffSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/PlayerRecord.h"
#include "datalayer/SpellTemplate.h"
#include "datalayer/TrumpRecord.h"
#include "engine/LTMessage.h"
#include "game/screens/DialogPPIHelper.h"
#include "GuiInterfaces/screens/RequestCastSpell.h"
#include "game/trumps/EquippedTrumps.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCircularBar.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "scene/ActionRules.h"
#include "services/text/FormatText.h"
#include "shell/DataLayer.h"
#include "shell/DataLayerMessageHandler.h"
#include "shell/GameMessageIds.h"
#include "shell/ShellMessages.h"

DlgTrumpShortcutBar* g_pDlgTrumpShortcutBar = nullptr;

namespace {
constexpr const char* kLogFile = "GuiInterfaces\\DlgTrumpShortcutBar";

constexpr std::uint32_t kMsgXpSpell = 61;           // INLMSG_XP_SPELL_AUTO_ACTIVE_XP
constexpr std::uint32_t kMsgCharDataUpdate = 776;   // INLMSG_CHAR_DATA_UPDATE
constexpr std::uint32_t kMsgItemUpdate = 258;       // INLMSG_ITEM_INSTANCE_UPDATE
constexpr std::uint32_t kMsgTrumpSpValue = 409;     // INLMSG_TRUMP_SP_VALUE
// Both the constructor and the destructor walk this list, so an id added here is subscribed and
// unsubscribed together. It also needs a case in OnMessage, which answers 0 to ids it does not
// know.
constexpr std::uint32_t kMessages[] = {kMsgPlayerLogin,    kMsgPlayerLogout,    kMsgXpSpell,
                                       kMsgCharData,       kMsgCharDataUpdate,  kMsgItemUpdate,
                                       kMsgContainerUpdate, kMsgTrumpInfoUpdate, kMsgTrumpState,
                                       kMsgTrumpSpValue};

constexpr int kEquipment = 1;
// Trump t is worn in equipment slot 11 + t; OnMessage and SetEquipmentSlotFlag convert between the
// two numbers.
constexpr int kFirstTrumpSlot = 11;
constexpr int kXpMax = 1000;
constexpr std::int32_t kAttrMaxNimbus = 154;
constexpr std::uint32_t kHeld = SlotObject::kFlagHeld;          // state bit 1
constexpr std::uint32_t kGreyed = SlotObject::kFlagUnusable;    // state bit 4
constexpr std::uint32_t kAllDisabled = SlotObject::kFlagHeld | SlotObject::kFlagMarked; // 33
// A single one of these buff kinds on the local player is enough for ApplyControlEffects to
// disable the whole bar.
constexpr int kDisablingKinds[] = {10, 109, 110, 111, 112, 202};

constexpr const char* kSprReady = "hud\\Sprite\\XpActivation\\XP_ZT01.spr";
constexpr const char* kSprActive = "hud\\Sprite\\XpActivation\\XP_ZT02.spr";
constexpr const char* kSprBurnt = "hud\\Sprite\\TrumpShortCutBar\\TrumpBarBtnBurnt.spr";
constexpr const char* kSprPush = "hud\\Sprite\\TrumpShortCutBar\\TrumpBarBtnPush.spr";
constexpr const char* kSprTimer = "hud\\Sprite\\TrumpShortCutBar\\TrumpBarBtnTimer.spr";

const PlayerRecord* LocalRecord() {
    return g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
}

const SpellTemplate* SpellOf(std::int32_t id) {
    return g_pDataTemplate ? g_pDataTemplate->GetSpellTemplate(id) : nullptr;
}

void HideEffect(SlotObject* object) {
    if (CHUDSprite* sprite = object ? object->GetEffectSprite() : nullptr) sprite->Show(0);
}

// The right and bottom edges are outside: a slot at x 100 with width 40 covers 100 to 139, so
// adjoining slots never both count as hovered.
bool Hovered(const HUDSlot* slot) {
    const HUD_POSITION cursor = HUDGetCursorPos();
    const HUD_RECT r = slot->GetScreenRect();
    return cursor.x >= r.pos.x && cursor.y >= r.pos.y && cursor.x < r.pos.x + r.size.width &&
           cursor.y < r.pos.y + r.size.height;
}
} // namespace

DlgTrumpShortcutBar::DlgTrumpShortcutBar() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgTrumpShortcutBar = this;
    // Reads the global pointer instead of capturing this, so the link can still be called after
    // the dialog is destroyed and then answers false.
    DialogLinks::Get().trumpBarActive = [] {
        return g_pDlgTrumpShortcutBar && g_pDlgTrumpShortcutBar->GetAutoActivate() && g_pDlgTrumpShortcutBar->IsXPReady();
    };
    for (std::uint32_t id : kMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgTrumpShortcutBar::OnMessage));
}

DlgTrumpShortcutBar::~DlgTrumpShortcutBar() {
    // Has to match the constructor's subscriptions, or a later message would be delivered to a
    // destroyed dialog.
    for (std::uint32_t id : kMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgTrumpShortcutBar == this) g_pDlgTrumpShortcutBar = nullptr;
}

int DlgTrumpShortcutBar::OnInitDialog() {
#define BIND(T, member, name) ZOR_BIND_DIALOG_CONTROL(T, member, name, kLogFile)
    BIND(CHUDPanel, m_ui.m_pMini, "DlgTrumpShortcutBar_Mini");
    // These names carry the slot's index and are built in a loop; one missing slot fails the whole
    // initialisation.
    for (int i = 0; i < kSlotCount; ++i) {
        slots_[i] = BindDialogControl<HUDSlot>(this, platform::FormatNarrow("DlgTrumpShortcutBar_Mini_Slot%d", i).c_str(),
                                               nullptr, kLogFile, __LINE__);
        if (!slots_[i]) return 0;
    }
    BIND(CHUDCircularBar, m_ui.m_CircleBarXp, "DlgTrumpShortcutBar_cbr1");
    BIND(CHUDPicture, m_ui.m_pPicSprPbrShowBox, "DlgTrumpShortcutBar_PicSprPbrShowBox");
    BIND(CHUDPicture, m_ui.m_pPicSprPbrShowBox1, "DlgTrumpShortcutBar_PicSprPbrShowBox1");
    BIND(CHUDPicture, m_ui.m_pPicSprBtnShowBox, "DlgTrumpShortcutBar_PicSprBtnShowBox");
    BIND(CHUDButton, m_ui.m_pBtnTrump, "DlgTrumpShortcutBar_BtnTrump");
    BIND(CHUDCircularBar, m_ui.m_pCbrNimbus, "DlgTrumpShortcutBar_cbr");
    BIND(CHUDPicture, m_ui.m_pPicSprTimerShowBox_30s, "DlgTrumpShortcutBar_PicSprTimerShowBox_30s");
    BIND(CHUDButton, m_ui.m_pBtnToggle, "DlgTrumpShortcutBar_Btn");
#undef BIND

    for (CHUDPicture* picture : {m_ui.m_pPicSprPbrShowBox, m_ui.m_pPicSprPbrShowBox1, m_ui.m_pPicSprBtnShowBox,
                                 m_ui.m_pPicSprTimerShowBox_30s})
        picture->SetDrawPicture(0);
    m_ui.m_pPicSprPbrShowBox->SetSprite(kSprReady);
    m_ui.m_pPicSprPbrShowBox1->SetSprite(kSprActive);
    m_ui.m_pPicSprTimerShowBox_30s->SetSprite(kSprTimer);
    // The timer sprite plays through once per ready window; EnterState rewinds it when state 2
    // begins.
    m_ui.m_pPicSprTimerShowBox_30s->SetSpriteLoop(0);
    HideStateSprites();
    // HideStateSprites leaves the timer picture out, so it is hidden separately here and in
    // EnterState.
    m_ui.m_pPicSprTimerShowBox_30s->ShowSprite(0);

    for (int i = 0; i < kSlotCount; ++i) {
        HUDSlot* slot = slots_[i];
        slot->SetSlotEnabled(1);
        slot->SetDraggable(1);
        slot->slotTag = kSpellContainer;
        // -1 stands for no spell; TakeSpell replaces it with the spell's position in the book.
        slot->slotIndex = -1;
        slot->BindNativeEvent(this, HUDSlot::kEventRightClick, &DlgTrumpShortcutBar::OnSlotUse);
        slot->BindNativeEvent(this, HUDEvent::DragOver, &DlgTrumpShortcutBar::OnSlotDragOver);
        slot->BindNativeEvent(this, HUDEvent::Drop, &DlgTrumpShortcutBar::OnSlotDrop);
    }
    m_ui.m_CircleBarXp->SetRange(0, kXpMax, 1);
    m_ui.m_CircleBarXp->SetProgress(0);
    // The nimbus gauge works in percent, unlike the XP gauge with its 0 to 1000.
    m_ui.m_pCbrNimbus->SetRange(0, 100, 1);
    m_ui.m_pBtnTrump->Enable(0);
    m_ui.m_pBtnTrump->BindNativeEvent(this, HUDEvent::Click, &DlgTrumpShortcutBar::OnActivateClick);
    m_ui.m_pBtnToggle->SetTips(GetHUDString("IDS_DLGTRUMPSHORTCUTBAR_BTNTOGGLE"));
    m_ui.m_pBtnToggle->BindNativeEvent(this, HUDEvent::Click, &DlgTrumpShortcutBar::OnToggleClick);
    // Press and release both record the bar's position, so each drag starts from where the last
    // one ended.
    m_ui.m_pBtnToggle->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgTrumpShortcutBar::OnTogglePress);
    m_ui.m_pBtnToggle->BindNativeEvent(this, HUDEvent::LeftReleased, &DlgTrumpShortcutBar::OnTogglePress);
    m_ui.m_pBtnToggle->BindNativeEvent(this, HUDEvent::Resizing, &DlgTrumpShortcutBar::OnToggleMove);
    // The collapsed bar ends at the right edge of the toggle button: a button at x 5 with width 20
    // gives 25. Both widths are taken from the fresh layout, before SetExpanded changes the size.
    collapsedWidth_ = m_ui.m_pBtnToggle->GetPos().x + m_ui.m_pBtnToggle->GetSize().width;
    expandedWidth_ = GetSize().width;
    SetGaugeStyle(kGaugeStyle);
    return 1;
}

// ---- saved state, collapse and dragging ----------------------------------------------------------------

int DlgTrumpShortcutBar::LoadState() {
    const HUD_SIZE screen = CHUDManager_Instance().GetScreenSize();
    // The default lies 100 right of the middle and 185 above the bottom: on a 1024 by 768 screen
    // that is (612, 583).
    SetDefaultPos(HUD_POSITION(screen.width / 2 + 100, screen.height - 185));
    const int result = CHUDDialog::LoadState();
    // 2 means that nothing was saved, as SaveState writes only 0 or 1. It opens the bar expanded
    // and aligns it to the right edge, which a saved 1 does not do.
    int saved = 2;
    if (DialogPPIHelper* keeper = DialogPPIHelper::FindFor(this)) {
        int value = 0;
        if (keeper->PopInt(value)) saved = value;
    }
    // Sets the final width before the alignment that may follow.
    SetExpanded(saved > 0);
    if (saved == 2) AlignToScreen(kAlignRight);
    return result;
}

void DlgTrumpShortcutBar::SaveState() {
    // The base class writes its state first and the flag follows, the same order in which
    // LoadState reads them back.
    CHUDDialog::SaveState();
    if (DialogPPIHelper* keeper = DialogPPIHelper::FindFor(this)) keeper->PushInt(IsExpanded() ? 1 : 0);
}

// There is no separate flag: the visibility of the mini panel is the expanded state, so code that
// shows or hides the panel changes both.
bool DlgTrumpShortcutBar::IsExpanded() const {
    return m_ui.m_pMini && m_ui.m_pMini->IsVisible();
}

void DlgTrumpShortcutBar::SetExpanded(bool expanded) {
    if (!m_ui.m_pMini || !m_ui.m_pBtnToggle) return;
    m_ui.m_pMini->Show(expanded ? 1 : 0);
    SetSize(HUD_SIZE(expanded ? expandedWidth_ : collapsedWidth_, GetSize().height));
    // A style missing from the resources leaves the button with the one it has.
    if (const CHUDBGStyle* style =
            CHUDRes_Instance().GetBGStyle(expanded ? kToggleStyleExpanded : kToggleStyleCollapsed))
        m_ui.m_pBtnToggle->SetBGStyle(style);
}

void DlgTrumpShortcutBar::OnToggleClick(CHUDEventArgs*) {
    SetExpanded(!IsExpanded());
}

void DlgTrumpShortcutBar::OnTogglePress(CHUDEventArgs*) {
    dragStart_ = GetPos();
}

void DlgTrumpShortcutBar::OnToggleMove(CHUDEventArgs* args) {
    auto* resize = dynamic_cast<CHUDResizeEventArgs*>(args);
    if (!resize) return;
    // The event's position is used as an offset from where the drag began, not from the present
    // place: a start of (300, 200) and an offset of (15, -5) give (315, 195).
    const HUD_POSITION to = dragStart_ + resize->position;
    if (!(to == GetPos())) SetPos(to);
}

// ---- messages ------------------------------------------------------------------------------------------

int DlgTrumpShortcutBar::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgPlayerLogin:
            return 1;
        case kMsgPlayerLogout:
            Reset();
            return 1;
        case kMsgXpSpell:
            if (reader) {
                const auto spellId = static_cast<std::int32_t>(reader->TakeBits(32));
                if (!reader->Overrun()) AutoActivateTest(spellId);
            }
            return 1;
        case kMsgCharData:
        case kMsgCharDataUpdate:
            UpdateNimbus();
            return 1;
        case kMsgItemUpdate: {
            if (!reader) return 1;
            const std::uint32_t container = reader->TakeBits(32);
            // This field is not used, but taking it lets the Overrun test cover it too.
            reader->TakeBits(32);
            if (reader->Overrun()) return 1;
            if (container == kEquipment) RefillSlots();
            // Visibility is worked out again on item updates of any container: the bar shows as
            // long as at least one trump is worn.
            bool worn = false;
            for (int t = 0; t < kEquippedTrumpCount && !worn; ++t) worn = GetEquippedTrumpItem(t) != nullptr;
            Show(worn ? 1 : 0);
            return 1;
        }
        case kMsgContainerUpdate:
            if (reader) {
                const std::uint32_t container = reader->TakeBits(32);
                if (!reader->Overrun() && container == kEquipment) RefillSlots();
            }
            return 1;
        case kMsgTrumpInfoUpdate:
            if (reader) {
                const std::uint32_t v = reader->TakeBits(32);
                reader->TakeBits(32);
                if (!reader->Overrun() && v == 1) RefillSlots();
            }
            return 1;
        case kMsgTrumpState: {
            if (!reader) return 1;
            const auto slot = static_cast<std::int32_t>(reader->TakeBits(32));
            const std::uint32_t flag = reader->TakeBits(8);
            // A slot number below the first trump slot names no trump.
            if (reader->Overrun() || slot < kFirstTrumpSlot) return 1;
            // Equipment slot 12, for example, is trump 1, whose bar slots are 2 and 3.
            const int t = slot - kFirstTrumpSlot;
            const ItemInstanceRecord* item = GetEquippedTrumpItem(t);
            if (!item) return 1;
            // A flag of 1 means usable and any other value burnt. The guid is recorded besides
            // greying the slots, because RefreshAll clears the greying and rebuilds it from this
            // record.
            SetTrumpBurnt(item->guid, flag != 1);
            SetSlotFlag(2 * t, kGreyed, flag != 1);
            SetSlotFlag(2 * t + 1, kGreyed, flag != 1);
            return 1;
        }
        case kMsgTrumpSpValue: {
            if (!reader) return 1;
            const auto n = static_cast<std::int32_t>(reader->TakeBits(32));
            const auto v = static_cast<std::int32_t>(reader->TakeBits(32));
            if (reader->Overrun()) return 1;
            // The first number is the state to enter, the second the length of the ready window,
            // which only state 2 stores.
            EnterState(n, static_cast<float>(v));
            return 1;
        }
        default:
            return 0;
    }
}

void DlgTrumpShortcutBar::Reset() {
    // Comes before the slots are emptied: EnterState puts the held flag on the slots' objects, and
    // an empty slot has none to take it.
    if (state_ != 0) EnterState(0, readyWindow_);
    for (int i = 0; i < kSlotCount; ++i) EmptySlot(i);
    if (m_ui.m_CircleBarXp) m_ui.m_CircleBarXp->SetProgress(0);
    // Reset together with the bar, since SetXpValue skips the bar when the new value equals
    // xpValue_.
    xpValue_ = 0;
    Show(0);
}

// ---- the XP state --------------------------------------------------------------------------------------

void DlgTrumpShortcutBar::EnterState(std::int32_t n, float readyWindow) {
    const float now = CHUDManager_Instance().GetTime();
    switch (n) {
        case 1:
            if (state_ == 1) return;
            state_ = 1;
            if (m_ui.m_pBtnTrump) m_ui.m_pBtnTrump->Enable(0);
            // Lifts the hold that state 0 put on the slots; the XP spells are greyed instead.
            SetAllSlotsFlag(kHeld, false);
            SetXpSlotsFlag(kGreyed, true);
            HideStateSprites();
            SetGaugeStyle(kGaugeStyle);
            if (xpValue_ != 0) {
                if (m_ui.m_CircleBarXp) m_ui.m_CircleBarXp->SetProgress(0);
                xpValue_ = 0;
            }
            if (m_ui.m_pPicSprTimerShowBox_30s) m_ui.m_pPicSprTimerShowBox_30s->ShowSprite(0);
            stateTime_ = now;
            return;
        case 2:
            // Stored before the early return, so a repeated state 2 can change the window's length
            // while its countdown goes on from the original start.
            readyWindow_ = readyWindow;
            if (state_ == 2) return;
            state_ = 2;
            GreyXpSlots();
            ShowButtonSprite(kSprBurnt, true);
            ShowGaugeSprite(false);
            if (m_ui.m_pBtnTrump) m_ui.m_pBtnTrump->Enable(1);
            SetGaugeStyle(kGaugeStyle);
            if (CHUDPicture* timer = m_ui.m_pPicSprTimerShowBox_30s) {
                // Without the rewind, a timer that already ran to its end would not play again, as
                // it does not loop.
                if (CHUDSprite* sprite = timer->GetSprite()) sprite->ResetTime();
                timer->ShowSprite(1);
            }
            stateTime_ = now;
            return;
        case 3:
            if (state_ == 3) return;
            state_ = 3;
            if (m_ui.m_pBtnTrump) m_ui.m_pBtnTrump->Enable(0);
            // With auto activation, GreyXpSlots has already left the XP spells usable in states 2
            // and 4; without it they become usable only here, except those of burnt trumps.
            if (!autoActivate_) GreyBurntXpSlots();
            ShowButtonSprite(kSprPush, false);
            ShowGaugeSprite(true);
            SetGaugeStyle(kGaugeStyleActive);
            if (m_ui.m_pPicSprTimerShowBox_30s) m_ui.m_pPicSprTimerShowBox_30s->ShowSprite(0);
            stateTime_ = now;
            return;
        case 4:
            if (state_ == 4) return;
            state_ = 4;
            GreyXpSlots();
            ShowButtonSprite(kSprBurnt, true);
            ShowGaugeSprite(false);
            if (m_ui.m_pBtnTrump) m_ui.m_pBtnTrump->Enable(1);
            SetGaugeStyle(kGaugeStyle);
            if (m_ui.m_pPicSprTimerShowBox_30s) m_ui.m_pPicSprTimerShowBox_30s->ShowSprite(0);
            stateTime_ = now;
            return;
        // Takes 0 and every number the other cases do not name, so an unknown state from the
        // server puts the bar on hold.
        default:
            if (state_ == 0) return;
            state_ = 0;
            if (m_ui.m_pBtnTrump) m_ui.m_pBtnTrump->Enable(0);
            SetAllSlotsFlag(kHeld, true);
            HideStateSprites();
            SetGaugeStyle(kGaugeStyle);
            if (m_ui.m_pPicSprTimerShowBox_30s) m_ui.m_pPicSprTimerShowBox_30s->ShowSprite(0);
            stateTime_ = 0;
            return;
    }
}

// Both the button and AutoActivateTest end here, so the readiness and blocking tests apply to
// each.
void DlgTrumpShortcutBar::RequestActivateXP() {
    if (!IsXPReady() || IsActionBlocked(120, true)) return;
    SendToServer(NewGameMessage(kToServer, kMsgRequestActiveXp), 0);
    // State 3 is entered at once, without waiting for an answer, which also disables the button. A
    // server message naming state 3 later then changes nothing.
    if (state_ != 3) EnterState(3, readyWindow_);
}

void DlgTrumpShortcutBar::OnActivateClick(CHUDEventArgs*) {
    RequestActivateXP();
}

void DlgTrumpShortcutBar::SetAutoActivate(bool on) {
    autoActivate_ = on;
    // Auto activation decides which XP slots are grey while activation is on offer, so a change
    // made in that time is applied immediately.
    if (IsXPReady()) GreyXpSlots();
}

// Activates XP by itself when the message names the XP spell of an equipped trump. It stays out
// while XP is active or auto battle is on. The first trump with that spell decides: if it fails a
// requirement, no other trump is tried.
void DlgTrumpShortcutBar::AutoActivateTest(std::int32_t spellId) {
    if (state_ == 3 || !autoActivate_ || !g_pDlgProperty || g_pDlgProperty->IsAutoBattleOn()) return;
    for (int t = 0; t < kEquippedTrumpCount; ++t) {
        const TrumpRecord* trump = GetEquippedTrump(t);
        // Id 0 is refused, as it would otherwise match a trump whose XP spell is 0.
        if (!trump || GetTrumpBarSpells(*trump).xpSpell != spellId || spellId == 0) continue;
        const TrumpTemplate* templ = g_pDataTemplate ? g_pDataTemplate->GetTrumpTemplate(trump->templateId) : nullptr;
        const PlayerRecord* me = LocalRecord();
        if (!templ || !me) return;
        const std::int32_t nimbus = me->Attr(PlayerRecord::kSpirit);
        if (nimbus < templ->requiredSpirit || me->Attr(PlayerRecord::kLevel) < trump->level) return;
        const SpellTemplate* spell = SpellOf(spellId);
        // The spell's cost is a test of its own: with 60 nimbus, a trump that requires 50 passes
        // above, but a spell costing 80 still prevents the activation.
        if (spell && static_cast<float>(nimbus) >= spell->nimbusCost) RequestActivateXP();
        return;
    }
}

// ---- slots and greying ---------------------------------------------------------------------------------

void DlgTrumpShortcutBar::EmptySlot(int slot) {
    HUDSlot* s = GetSlot(slot);
    if (!s) return;
    s->SetObject(nullptr);
    s->slotIndex = -1;
    s->Enable(0);
    s->SetSlotEnabled(0);
}

// Goes from the spell id to its template, from there to the book position and on to the object the
// spell dialog has for it. If a step fails (id 0, no template, no spell dialog, no object at that
// position), the slot is emptied instead of keeping its old spell.
void DlgTrumpShortcutBar::TakeSpell(int slot, std::int32_t spellId) {
    HUDSlot* s = GetSlot(slot);
    if (!s) return;
    const SpellTemplate* spell = spellId != 0 ? SpellOf(spellId) : nullptr;
    SpellSlotObject* object = spell && g_pDlgSpell ? g_pDlgSpell->FindSpellObject(spell->bookPosition) : nullptr;
    if (!object) {
        EmptySlot(slot);
        return;
    }
    s->SetObject(object);
    s->slotIndex = spell->bookPosition;
    s->Enable(1);
    s->SetSlotEnabled(1);
}

// Trump 2, for example, fills slots 4 and 5. Only the objects are exchanged; no flags are set
// here, which is what RefreshAll adds.
void DlgTrumpShortcutBar::RefillSlots() {
    for (int t = 0; t < kEquippedTrumpCount; ++t) {
        const TrumpRecord* trump = GetEquippedTrump(t);
        if (!trump) {
            EmptySlot(2 * t);
            EmptySlot(2 * t + 1);
            continue;
        }
        const TrumpBarSpells spells = GetTrumpBarSpells(*trump);
        TakeSpell(2 * t, spells.trumpSpell);
        TakeSpell(2 * t + 1, spells.xpSpell);
    }
}

// Works in a fixed order: fill the slots, set the greying that follows from state_, then put the
// burnt marks on top. With the last two steps swapped, the clearing would wipe the marks.
void DlgTrumpShortcutBar::RefreshAll() {
    ++refreshes_;
    RefillSlots();
    for (int t = 0; t < kEquippedTrumpCount; ++t) {
        if (!GetEquippedTrump(t)) continue;
        SetSlotFlag(2 * t, kGreyed, false);
        SetEquipmentSlotFlag(t, false);
        // XP spells are usable only in state 3. State 0 leaves their greying as it is, since its
        // slots are on hold anyway.
        if (state_ == 3)
            SetSlotFlag(2 * t + 1, kGreyed, false);
        else if (state_ != 0)
            SetSlotFlag(2 * t + 1, kGreyed, true);
    }
    std::vector<std::string> kept;
    for (int t = 0; t < kEquippedTrumpCount; ++t) {
        const ItemInstanceRecord* item = GetEquippedTrumpItem(t);
        if (!item || !IsTrumpBurnt(item->guid)) continue;
        kept.push_back(item->guid);
        MarkTrump(t, true);
    }
    // Only trumps still worn are carried over, so a burnt trump that was taken off is forgotten at
    // this refresh.
    burnt_ = kept;
}

// Covers both places where the trump can be seen, its two bar slots and its slot on the equipment
// page.
void DlgTrumpShortcutBar::MarkTrump(int trump, bool burnt) {
    SetSlotFlag(2 * trump, kGreyed, burnt);
    SetSlotFlag(2 * trump + 1, kGreyed, burnt);
    SetEquipmentSlotFlag(trump, burnt);
}

// An empty slot has no object to carry flags, so the call is lost on it; a spell placed there
// later does not inherit them.
void DlgTrumpShortcutBar::SetSlotFlag(int slot, std::uint32_t bits, bool on) {
    HUDSlot* s = GetSlot(slot);
    SlotObject* object = s ? s->GetObject() : nullptr;
    if (!object) return;
    if (on)
        object->SetFlags(bits);
    else
        object->ClearFlags(bits);
}

void DlgTrumpShortcutBar::SetXpSlotsFlag(std::uint32_t bits, bool on) {
    for (int t = 0; t < kEquippedTrumpCount; ++t) SetSlotFlag(2 * t + 1, bits, on);
}

void DlgTrumpShortcutBar::SetAllSlotsFlag(std::uint32_t bits, bool on) {
    for (int i = 0; i < kSlotCount; ++i) SetSlotFlag(i, bits, on);
}

// Does nothing while the property dialog, its equipment page or the worn item's object does not
// exist.
void DlgTrumpShortcutBar::SetEquipmentSlotFlag(int trump, bool on) {
    PanelPropertyEquipment* page = g_pDlgProperty ? g_pDlgProperty->GetEquipmentPage() : nullptr;
    HUDSlot* slot = page ? page->GetSlot(kFirstTrumpSlot + trump) : nullptr;
    SlotObject* object = slot ? slot->GetObject() : nullptr;
    if (!object) return;
    if (on)
        object->SetFlags(kGreyed);
    else
        object->ClearFlags(kGreyed);
}

// With auto activation the XP spells stay usable before the activation, because using one is what
// triggers it; otherwise they wait for state 3.
void DlgTrumpShortcutBar::GreyXpSlots() {
    if (autoActivate_)
        GreyBurntXpSlots();
    else
        SetXpSlotsFlag(kGreyed, true);
}

void DlgTrumpShortcutBar::GreyBurntXpSlots() {
    // All are cleared first and the burnt ones greyed again, so a trump that recovered loses its
    // old mark.
    SetXpSlotsFlag(kGreyed, false);
    for (int t = 0; t < kEquippedTrumpCount; ++t) {
        const ItemInstanceRecord* item = GetEquippedTrumpItem(t);
        if (item && IsTrumpBurnt(item->guid)) SetSlotFlag(2 * t + 1, kGreyed, true);
    }
}

bool DlgTrumpShortcutBar::IsTrumpBurnt(const std::string& guid) const {
    return !guid.empty() && std::find(burnt_.begin(), burnt_.end(), guid) != burnt_.end();
}

// Keeps each guid at most once and refuses empty ones, so a single erase is enough to make a trump
// usable again.
void DlgTrumpShortcutBar::SetTrumpBurnt(const std::string& guid, bool burnt) {
    const auto it = std::find(burnt_.begin(), burnt_.end(), guid);
    if (burnt && it == burnt_.end() && !guid.empty()) burnt_.push_back(guid);
    if (!burnt && it != burnt_.end()) burnt_.erase(it);
}

void DlgTrumpShortcutBar::RefreshHoveredTips() {
    for (HUDSlot* slot : slots_) {
        SlotObject* object = slot ? slot->GetObject() : nullptr;
        // Only the slot under the cursor gets its text rebuilt.
        if (object && Hovered(slot)) slot->SetTipsText(object->GetTooltip(), 1);
    }
}

// ---- sprites and gauges --------------------------------------------------------------------------------

void DlgTrumpShortcutBar::ShowButtonSprite(const char* file, bool loop) {
    CHUDPicture* picture = m_ui.m_pPicSprBtnShowBox;
    if (!picture) return;
    picture->SetSprite(file);
    picture->SetSpriteLoop(loop ? 1 : 0);
    // The rewind follows SetSprite, because it has to act on the sprite just set.
    if (CHUDSprite* sprite = picture->GetSprite()) sprite->ResetTime();
    picture->ShowSprite(1);
}

// The two pictures exclude each other: one shows while activation is on offer, the other while XP
// is active.
void DlgTrumpShortcutBar::ShowGaugeSprite(bool active) {
    if (m_ui.m_pPicSprPbrShowBox) m_ui.m_pPicSprPbrShowBox->ShowSprite(active ? 0 : 1);
    if (m_ui.m_pPicSprPbrShowBox1) m_ui.m_pPicSprPbrShowBox1->ShowSprite(active ? 1 : 0);
}

void DlgTrumpShortcutBar::HideStateSprites() {
    for (CHUDPicture* picture : {m_ui.m_pPicSprPbrShowBox, m_ui.m_pPicSprPbrShowBox1, m_ui.m_pPicSprBtnShowBox})
        if (picture) picture->ShowSprite(0);
}

void DlgTrumpShortcutBar::SetGaugeStyle(int styleId) {
    if (!m_ui.m_CircleBarXp) return;
    if (const CHUDBGStyle* style = CHUDRes_Instance().GetBGStyle(styleId)) m_ui.m_CircleBarXp->SetBGStyle(style);
}

// The bar and the tooltip take separate numbers: during the countdown of state 2 the bar runs down
// while the tooltip stays at 1000.
void DlgTrumpShortcutBar::SetXpValue(int value, int tipValue) {
    if (!m_ui.m_CircleBarXp) return;
    if (value != xpValue_) {
        m_ui.m_CircleBarXp->SetProgress(value);
        xpValue_ = std::min(value, kXpMax);
    }
    std::wstring tip;
    FormatTextW(tip, GetHUDString("IDS_TRUMPSHORTCUTBAR_SP_TIP"), tipValue, kXpMax);
    SetTipsIfChanged(m_ui.m_CircleBarXp, tip); // set in every update: a new tooltip only when its text changes
}

// Each value comes from the time since stateTime_ and is not counted down step by step, so skipped
// updates do not slow the gauge.
void DlgTrumpShortcutBar::UpdateXpGauge() {
    const float t = CHUDManager_Instance().GetTime() - stateTime_;
    switch (state_) {
        // The factor is 1000 / 30, so the bar empties over the last 30 of the window. A window of
        // 30 stands at about 500 when t is 15; a window of 60 begins to fall only when t passes
        // 30.
        case 2:
        {
            // The window is the server's 32-bit value: the spent part is bounded before it becomes an int.
            const float spent = std::clamp((t + 30.0f - readyWindow_) * 33.333332f, -1e6f, 1e6f);
            SetXpValue(kXpMax - static_cast<int>(spent), kXpMax);
        }
            return;
        case 3: {
            // The factor is 1000 / 60, so a full bar lasts until t is 60; at 15 about 750 is left.
            // Beyond 60 the value turns negative, which is why the tooltip's number is clamped.
            const int value = kXpMax - static_cast<int>(t * 16.666666f);
            SetXpValue(value, std::clamp(value, 0, kXpMax));
            return;
        }
        case 4:
            SetXpValue(kXpMax, kXpMax);
            return;
        // States 0 and 1 show the player's own SP, capped at 1000, and keep the last value while
        // there is no player record.
        default: {
            const PlayerRecord* me = LocalRecord();
            if (!me) return;
            const int value = std::min<int>(me->Attr(PlayerRecord::kSp), kXpMax);
            SetXpValue(value, std::clamp(value, 0, kXpMax));
            return;
        }
    }
}

void DlgTrumpShortcutBar::UpdateNimbus() {
    const PlayerRecord* me = LocalRecord();
    if (!me || !m_ui.m_pCbrNimbus) return;
    const std::int32_t nimbus = me->Attr(PlayerRecord::kSpirit);
    const std::int32_t maximum = me->Attr(kAttrMaxNimbus);
    // A nimbus of 50 out of 200 gives 25. The product is made in 64 bits because a large nimbus
    // times 100 can exceed 32 bits, and a maximum of 0 is replaced by 1 to avoid dividing by zero.
    m_ui.m_pCbrNimbus->SetProgress(static_cast<int>(static_cast<std::int64_t>(nimbus) * 100 / (maximum == 0 ? 1 : maximum)));
    std::wstring tip;
    FormatTextW(tip, GetHUDString("IDS_TRUMPSHORTCUTBAR_NIMBUS_TIP"), nimbus, maximum);
    SetTipsIfChanged(m_ui.m_pCbrNimbus, tip);
}

void DlgTrumpShortcutBar::ApplyControlEffects() {
    if (!g_pBuffSpec) return;
    const bool disabling = std::any_of(std::begin(kDisablingKinds), std::end(kDisablingKinds),
                                       [](int kind) { return g_pBuffSpec->LocalHasBuffKind(kind); });
    // Flags are written only when the answer changes. kAllDisabled contains the held bit, so
    // clearing it on every update would also lift the hold that state 0 sets.
    if (disabling == allDisabled_) return;
    SetAllSlotsFlag(kAllDisabled, disabling);
    allDisabled_ = disabling;
}

void DlgTrumpShortcutBar::Update() {
    // A hidden bar does no work; its gauge is right again at the next update, being computed from
    // the elapsed time.
    if (!IsVisible() || !IsReachedByHUDWalk(this)) return;
    ApplyControlEffects();
    UpdateXpGauge();
}

// ---- using and dragging the slots ----------------------------------------------------------------------

void DlgTrumpShortcutBar::OnSlotUse(CHUDEventArgs* args) {
    // The effects of all slots go off first, so at most the spell used now is left marked.
    for (HUDSlot* slot : slots_)
        if (slot) HideEffect(slot->GetObject());
    auto* slot = args ? dynamic_cast<HUDSlot*>(args->sender) : nullptr;
    auto* spell = slot ? dynamic_cast<SpellSlotObject*>(slot->GetObject()) : nullptr;
    if (!spell || spell->GetKind() != SlotObject::kSpell) return;
    // During auto battle the spell is handed to that mode instead of being cast from here, and no
    // effect is shown.
    if (g_pDlgProperty && g_pDlgProperty->IsAutoBattleOn()) {
        g_pDlgProperty->AutoBattleCastSpell(spell->GetSpellId());
        return;
    }
    if (!RequestCastSpell(spell->GetSpellId())) return;
    const SpellTemplate* templ = SpellOf(spell->GetSpellId());
    // Reached only after RequestCastSpell accepted the spell, so a refused cast leaves no mark.
    if (templ && templ->activationMark)
        if (CHUDSprite* sprite = spell->GetEffectSprite()) sprite->Show(1);
}

// The drag rules are in the free function; this member gives the slot's event something to bind
// to, as OnSlotDrop does for the drop.
void DlgTrumpShortcutBar::OnSlotDragOver(CHUDDragArgs* args) {
    TrumpShortcutBar_OnDragOver(args);
}

void DlgTrumpShortcutBar::OnSlotDrop(CHUDDragArgs* args) {
    TrumpShortcutBar_OnDrop(args);
}
