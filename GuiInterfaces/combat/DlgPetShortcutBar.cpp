/*
 * Runs the summoned creature's command bar from two sides. Server messages show and hide the bar,
 * switch its buttons on and off and set the mode first marked as active. A button press or a
 * public command call goes through Command, which sends the mode to the server and then marks it
 * through ShowMode. lastMode_ ties the two sides together, because the mark to hide is found
 * through it, so a mark has to be hidden before lastMode_ changes. enabled_ gates the mode
 * commands whether they come from the buttons or from other callers.
 */
#include "GuiInterfaces/combat/DlgPetShortcutBar.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SlotObjectFactory.h"
#include "game/slots/SpellSlotObject.h"
#include "datalayer/CMiscSpec.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "game/common/PooledObjectFactory.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDStringTable.h"
#include "shell/DataLayer.h"
#include "shell/DataLayerMessageHandler.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"
#include "shell/RefuseCutMessage.h"

DlgPetShortcutBar* g_pDlgPetShortcutBar = nullptr;

namespace {
constexpr std::uint32_t kMsgCreate = 289;     // INLMSG_D2C_GF_CREATE
constexpr std::uint32_t kMsgDelete = 290;     // INLMSG_D2C_GF_DELETE
constexpr std::uint32_t kMsgEnable = 292;     // INLMSG_D2C_GF_ENABLE
constexpr std::uint32_t kMsgDisable = 293;    // INLMSG_D2C_GF_UNENABLE
constexpr std::uint32_t kDlgPetShortcutBarMessages[] = {kMsgPlayerLogout, kMsgCreate, kMsgDelete, kMsgEnable, kMsgDisable};
constexpr std::uint32_t kCommandMode = 1;
constexpr std::uint32_t kCommandDismiss = 2;

// The buttons by mode - 1: control, icon style, tip.
struct ModeButton {
    const char* control;
    int iconStyle;
    const char* tip;
};
// The position in the table is the mode minus one, and OnModeSlot turns it back into the mode. The
// second row, "DlgPetShortcutBar_Slot", therefore sends mode 2, so reordering the rows would
// change what the buttons command.
constexpr ModeButton kButtons[3] = {
    {"DlgPetShortcutBar_Slot2", 2112, "IDS_DLG_GF_ICON_COOPRATIVE"},
    {"DlgPetShortcutBar_Slot", 2110, "IDS_DLG_GF_ICON_AGREESIV"},
    {"DlgPetShortcutBar_Slot1", 2111, "IDS_DLG_GF_ICON_GUARD"},
};

// The 0 for an unknown mode doubles as the validity test in ShowMode, which then leaves mark, mode
// and prompt alone.
std::int32_t ModeMessage(std::int32_t mode) {
    switch (mode) {
        case 1: return 12203;
        case 2: return 12201;
        case 3: return 12202;
        default: return 0;
    }
}
} // namespace

DlgPetShortcutBar::DlgPetShortcutBar() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgPetShortcutBar = this;
    for (std::uint32_t id : kDlgPetShortcutBarMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgPetShortcutBar::OnMessage));
}

DlgPetShortcutBar::~DlgPetShortcutBar() {
    for (std::uint32_t id : kDlgPetShortcutBarMessages) DataLayer_Instance().Unsubscribe(id, this);
    // The pointer is cleared only if it still names this object, so destroying an older bar does
    // not drop a newer one.
    if (g_pDlgPetShortcutBar == this) g_pDlgPetShortcutBar = nullptr;
}

int DlgPetShortcutBar::OnInitDialog() {
    for (int i = 0; i < 3; ++i) {
        HUDSlot* slot = BindDialogControl<HUDSlot>(this, kButtons[i].control, nullptr, nullptr, 0);
        // A control missing from the layout leaves its entry in slots_ null; GetModeSlot hands
        // that null on and its callers here test for it.
        if (!slot) continue;
        SpellSlotObject* object = PooledObjectFactory_Instance()->NewSpellSlotObject();
        if (object) {
            object->InitKind(SlotObject::kSpell);
            object->SetSpell(0, -1, 0);
            object->SetIcon(kButtons[i].iconStyle);
            object->SetEffectSprite(SlotSprites::kSpellButton);
            // The looping sprite is the active-mode mark. It starts hidden and ShowActivation
            // reveals it.
            if (CHUDSprite* sprite = object->GetEffectSprite()) {
                sprite->SetLoop(1);
                sprite->Show(0);
            }
            slot->SetObject(object);
        }
        slot->ShowSprite(0);
        slot->SetDraggable(0);
        slot->SetTips(GetHUDString(kButtons[i].tip));
        slot->BindNativeEvent(this, HUDSlot::kEventRightClick, &DlgPetShortcutBar::OnModeSlot);
        slot->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgPetShortcutBar::OnModeSlot);
        slots_[i] = slot;
    }
    return 1;
}

// The through-over flag is raised just around the base call and dropped again at once. On hiding
// it is left alone if the bar itself holds the focus. The position is taken after the first base
// Show and restored on later ones, so a move made in between does not last.
void DlgPetShortcutBar::Show(int flag) {
    if (flag) {
        SetThroughOver(1);
        CHUDDialog::Show(1);
        SetThroughOver(0);
        if (!placed_) {
            placed_ = true;
            firstPos_ = GetPos();
        }
        SetPos(firstPos_);
        if (CHUDDesktop* screen = GetDesktop()) screen->BringToFront(this);
        return;
    }
    CHUDDesktop* screen = GetDesktop();
    const bool focused = screen && screen->GetFocusWindow() == this;
    if (!focused) SetThroughOver(1);
    CHUDDialog::Show(0);
    if (!focused) SetThroughOver(0);
}

void DlgPetShortcutBar::OnModeSlot(CHUDEventArgs* args) {
    if (!args) return;
    for (int i = 0; i < 3; ++i) {
        if (args->sender != slots_[i]) continue;
        Command(i + 1);
        return;
    }
}

// Finds the mark through lastMode_, so it must run before that field is changed. With lastMode_ at
// 0 there is no slot and nothing happens.
void DlgPetShortcutBar::HideActivation() {
    if (HUDSlot* slot = GetModeSlot(lastMode_))
        if (SlotObject* object = slot->GetObject())
            if (CHUDSprite* sprite = object->GetEffectSprite()) sprite->Show(0);
}

void DlgPetShortcutBar::ShowActivation(std::int32_t mode) {
    HUDSlot* slot = GetModeSlot(mode);
    SlotObject* object = slot ? slot->GetObject() : nullptr;
    CHUDSprite* sprite = object ? object->GetEffectSprite() : nullptr;
    // The new sprite is looked up before the old one is hidden, so a mode without a sprite leaves
    // the present mark standing.
    if (!sprite) return;
    HideActivation();
    sprite->Show(1);
}

void DlgPetShortcutBar::SetSlotsEnabled(bool on) {
    for (HUDSlot* slot : slots_)
        if (slot) slot->Enable(on ? 1 : 0);
}

int DlgPetShortcutBar::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgCreate: {
            if (!reader) return 1;
            // The id is read before the cut checks, and both checks come before Show, so a refused
            // message changes nothing on screen.
            const std::uint64_t id = reader->TakeBits64(64);
            // The data layer's intake also reads the optional mode after the id: one cut there is refused too.
            if (RefuseCutMessage(*reader, messageId, "DlgPetShortcutBar") ||
                RefuseCutIntake(messageId, "DlgPetShortcutBar"))
                return 1;
            Show(1);
            // A new creature starts without a mark, so the one left from the last creature goes
            // first, while lastMode_ still points to it.
            HideActivation();
            lastMode_ = 0;
            const WorldObjectRecord* record = g_pServerObjectMgr ? g_pServerObjectMgr->GetWorldObject(id) : nullptr;
            // The narrowing reads the mode as a signed byte: 255 becomes -1, for which ModeMessage
            // gives 0, and no mode is marked.
            if (record) ShowMode(static_cast<std::int8_t>(record->mode));
            return 1;
        }
        case kMsgDelete:
            Show(0);
            HideActivation();
            lastMode_ = 0;
            return 1;
        case kMsgPlayerLogout:
            Show(0);
            return 1;
        case kMsgEnable:
            enabled_ = true;
            SetSlotsEnabled(true);
            return 1;
        case kMsgDisable:
            enabled_ = false;
            SetSlotsEnabled(false);
            return 1;
        default:
            return 0;
    }
}

void DlgPetShortcutBar::ShowMode(std::int32_t mode) {
    const std::int32_t message = ModeMessage(mode);
    if (message == 0) return;
    // ShowActivation has to precede the assignment, since it hides the old mark through lastMode_.
    ShowActivation(mode);
    lastMode_ = mode;
    PromptService_Instance().ShowErrorMessage(message);
}

// The body is 24 bytes in fixed order: follower id (64 bits), command (32), value (32), selected
// target id (64). Without ids, or without g_pMiscSpec, both ids go out as zero.
void DlgPetShortcutBar::Send(std::uint32_t command, std::uint32_t value, bool withIds) {
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgCommand);
    if (!message) return;
    message->PutBits64(withIds && g_pMiscSpec ? g_pMiscSpec->GetFollowTargetId() : 0, 64);
    message->PutBits(command, 32);
    message->PutBits(value, 32);
    message->PutBits64(withIds && g_pMiscSpec ? g_pMiscSpec->GetSelectedTargetId() : 0, 64);
    SendToServer(message, 0);
}

void DlgPetShortcutBar::Command(std::int32_t mode) {
    if (!enabled_ || !g_pMiscSpec || g_pMiscSpec->GetFollowTargetId() == 0) return;
    Send(kCommandMode, static_cast<std::uint32_t>(mode), true);
    HUDSlot* slot = GetModeSlot(mode);
    SlotObject* object = slot ? slot->GetObject() : nullptr;
    // Without a sprite to mark, the mode is just recorded and no prompt appears. Otherwise
    // ShowMode marks it at once, without waiting for a reply from the server.
    if (!object || !object->GetEffectSprite()) {
        lastMode_ = mode;
        return;
    }
    ShowMode(mode);
}

void DlgPetShortcutBar::Dismiss() {
    // Sending does not hide the bar; the server's delete message does that.
    Send(kCommandDismiss, 0, true);
    PromptService_Instance().ShowErrorMessage(12204);
}
