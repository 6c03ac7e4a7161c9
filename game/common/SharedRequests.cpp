/*
 * Builds the messages that feature dialogs send to the server and applies the local checks that
 * come before some of them. Each request takes a writer from NewGameMessage, appends its fields in
 * a fixed order and hands it to SendToServer; when no writer is given, that message is dropped
 * silently. Requests made only of integers go through SendInts, while those with text or a 64-bit
 * id write their own fields. Trade, friend deletion and noble privileges can stop before sending,
 * with an error prompt or a question to the player.
 */
#include "game/common/SharedRequests.h"

#include <cmath>

#include "datalayer/GameData.h"
#include "datalayer/CMiscSpec.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSocialitySpec.h"
#include "engine/ILTClient.h"
#include "game/common/SharedChecks.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Encoding.h"
#include "platform/Format.h"
#include "scene/WorldObjectMgr.h"
#include "shell/EngineInterfaces.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"

namespace {

constexpr std::uint32_t kToServer = 6;
constexpr std::uint32_t kMsgSocietyAction = 210;  // INLMSG_C2D_REQUEST_SOCIETY_ACTION
constexpr std::uint32_t kMsgTrade = 212;          // INLMSG_C2D_REQUEST_TRADE
constexpr std::uint32_t kMsgSelectTarget = 214;   // INLMSG_C2D_REQUEST_SELECTTARGET
constexpr std::uint32_t kMsgExchangeSlots = 338;  // INLMSG_SPELL_REQUESTEXCHANGESLOTS
constexpr std::uint32_t kMsgNoblePrivilege = 722; // INLMSG_NOBLE_PRIVILEGE_USE
constexpr std::uint32_t kMsgUiClickStat = 748;    // INLMSG_SEND_UICLICK_STAT
constexpr std::uint32_t kMsgCharOperation = 769;  // INLMSG_CHAR_OP_REQ
constexpr float kTradeDistance = 1000.0f;
constexpr std::uint32_t kFriend = 2;

// The values go out in list order, 32 bits apiece with no count before them, so the order and
// number of a caller's values are the message layout itself.
void SendInts(std::uint32_t id, std::initializer_list<std::int32_t> values) {
    MessageWriterHolder message = NewGameMessage(kToServer, id);
    if (!message) return;
    for (std::int32_t v : values) message->PutBits(static_cast<std::uint32_t>(v), 32);
    SendToServer(message, 0);
}

bool WithinTradeDistance(engine::HOBJECT other) {
    if (!g_pLTClient) return false;
    const engine::HOBJECT self = g_pLTClient->GetLocalPlayerObject();
    engine::LTVector a, b;
    // A position that cannot be read counts as too far, so RequestTradeWith shows the same error
    // for it as for a real distance.
    if (g_pLTClient->QueryObjectPosition(other, &a) != engine::LT_OK) return false;
    if (g_pLTClient->QueryObjectPosition(self, &b) != engine::LT_OK) return false;
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
    // The limit itself is still in range: offsets of 600, 800 and 0 give exactly 1000 and pass.
    return std::sqrt(dx * dx + dy * dy + dz * dz) <= kTradeDistance;
}

} // namespace

void RequestExchangeSpellSlots(std::int32_t sourceContainer, std::int32_t sourceSlot, std::int32_t targetContainer,
                               std::int32_t targetSlot) {
    SendInts(kMsgExchangeSlots, {sourceContainer, sourceSlot, targetContainer, targetSlot});
}

bool ConfirmDeleteFriend(const std::wstring& name) {
    const std::wstring text = platform::FormatWide(GetHUDString("IDS_DLG_SOCIALITY_DELETE_FRIEND"), name);
    return HUDAskConsent(CHUDString(text), CHUDString(GetHUDString("IDS_PLEASE_CONFIRM")),
                         CHUDMessageBox::kYes | CHUDMessageBox::kNo);
}

void RequestSocietyAction(std::int32_t kind, const std::string& targetName, std::int32_t value,
                          const std::string& text) {
    if (!g_pServerObjectMgr || !g_pMiscSpec) return;
    // The question is asked only when the sociality data is there and lists the target as a
    // friend; otherwise kinds 258 and 259 are sent without asking.
    if ((kind == 258 || kind == 259) && g_pSocialitySpec && g_pSocialitySpec->HasRelation(targetName, kFriend)) {
        if (!ConfirmDeleteFriend(platform::Utf8ToWide(targetName))) return;
    }
    const PlayerRecord* local = g_pServerObjectMgr->GetLocalPlayerRecord();
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgSocietyAction);
    if (!message) return;
    // Without a local record the sender's name goes out empty, which keeps the five fields in
    // their places.
    message->PutText(local ? local->name.c_str() : "");
    message->PutText(targetName.c_str());
    message->PutBits(static_cast<std::uint32_t>(kind), 32);
    message->PutBits(static_cast<std::uint32_t>(value), 32);
    message->PutText(text.c_str());
    SendToServer(message, 0);
}

void RequestTradeWith(std::uint64_t objectId) {
    if (objectId == 0) return;
    const engine::HOBJECT object = g_pWorldObjectMgr ? g_pWorldObjectMgr->GetObjectById(objectId) : engine::kNullObject;
    if (object == engine::kNullObject || !WithinTradeDistance(object)) {
        PromptService_Instance().ShowErrorMessage(15110);
        return;
    }
    // The trade message has no fields, so the partner is named only by the selection, which must
    // therefore go first.
    MessageWriterHolder select = NewGameMessage(kToServer, kMsgSelectTarget);
    if (!select) return;
    select->PutBits64(objectId, 64);
    SendToServer(select, 0);
    MessageWriterHolder trade = NewGameMessage(kToServer, kMsgTrade);
    if (trade) SendToServer(trade, 0);
}

void RequestTradeByName(const std::string& name) {
    if (!g_pServerObjectMgr || !g_pMiscSpec) return;
    // A look-up that yields 0 ends in RequestTradeWith without a prompt.
    RequestTradeWith(g_pServerObjectMgr->FindCharacterIdByName(name));
}

void CopyToClipboard(const std::wstring& text) {
    CHUDManager_Instance().CopyToClipboard(text);
}

void UseNoblePrivilege(std::int32_t privilegeType) {
    const PlayerRecord* local = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    if (!local) return;
    // The character's level is the value held against the privilege's limit: result 0 sends the
    // request, 1 shows 18815 and 2 shows 18816.
    const int check = CheckNoblePrivilege(privilegeType, local->Attr(PlayerRecord::kNobleLevel),
                                          local->Attr(PlayerRecord::kLevel));
    if (check == 0)
        RequestUseNoblePrivilege(privilegeType);
    else
        PromptService_Instance().ShowErrorMessage(check == 1 ? 18815 : 18816);
}

void SendUiClickStat(const std::string& category, const std::string& name) {
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgUiClickStat);
    if (!message) return;
    const std::string text = category + "_" + name;
    // The length counts bytes plus the terminator: "shop" and "open" make "shop_open", 9 bytes, so
    // 10 is written.
    message->PutBits(static_cast<std::uint32_t>(text.size() + 1), 32);
    message->PutText(text.c_str());
    SendToServer(message, 0);
}

void RequestUseNoblePrivilege(std::int32_t type) {
    SendInts(kMsgNoblePrivilege, {type});
}

void RequestCharOperation(std::int32_t op, std::int32_t value, std::int32_t extra) {
    SendInts(kMsgCharOperation, {op, value, extra});
}
