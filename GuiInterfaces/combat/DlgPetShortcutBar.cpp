#include "GuiInterfaces/combat/DlgPetShortcutBar.h"

#include "datalayer/CMiscSpec.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "shell/DataLayer.h"
#include "shell/DataLayerMessageHandler.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"

DlgPetShortcutBar* g_pDlgPetShortcutBar = nullptr;

namespace {
constexpr std::uint32_t kToServer = 6;
constexpr std::uint32_t kMsgPlayerLogout = 4; // INLMSG_S2C_PLAYER_LOGOUT
constexpr std::uint32_t kMsgCreate = 289;     // INLMSG_D2C_GF_CREATE
constexpr std::uint32_t kMsgDelete = 290;     // INLMSG_D2C_GF_DELETE
constexpr std::uint32_t kMsgEnable = 292;     // INLMSG_D2C_GF_ENABLE
constexpr std::uint32_t kMsgDisable = 293;    // INLMSG_D2C_GF_UNENABLE
constexpr std::uint32_t kMessages[] = {kMsgPlayerLogout, kMsgCreate, kMsgDelete, kMsgEnable, kMsgDisable};
constexpr std::uint32_t kCommandMode = 1;
constexpr std::uint32_t kCommandDismiss = 2;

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
    for (std::uint32_t id : kMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgPetShortcutBar::OnMessage));
}

DlgPetShortcutBar::~DlgPetShortcutBar() {
    for (std::uint32_t id : kMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgPetShortcutBar == this) g_pDlgPetShortcutBar = nullptr;
}

int DlgPetShortcutBar::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgCreate: {
            Show(1);
            lastMode_ = 0;
            if (!reader) return 1;
            const std::uint64_t id = reader->TakeBits64(64);
            if (reader->Overrun()) return 1;
            const WorldObjectRecord* record = g_pServerObjectMgr ? g_pServerObjectMgr->GetWorldObject(id) : nullptr;
            if (record) ShowMode(static_cast<std::int8_t>(record->mode));
            return 1;
        }
        case kMsgDelete:
        case kMsgPlayerLogout:
            Show(0);
            return 1;
        case kMsgEnable:
            enabled_ = true;
            return 1;
        case kMsgDisable:
            enabled_ = false;
            return 1;
        default:
            return 0;
    }
}

void DlgPetShortcutBar::ShowMode(std::int32_t mode) {
    const std::int32_t message = ModeMessage(mode);
    if (message == 0) return;
    lastMode_ = mode;
    PromptService_Instance().ShowErrorMessage(message);
}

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
    ShowMode(mode);
}

void DlgPetShortcutBar::Dismiss() {
    Send(kCommandDismiss, 0, true);
    PromptService_Instance().ShowErrorMessage(12204);
}
