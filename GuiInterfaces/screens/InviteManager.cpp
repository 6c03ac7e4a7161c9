/*
 * Turns invitation messages from the data bus into answers or dialogs. OnMessage decodes a
 * message; HandleInviteMe then either answers the server at once by the player's settings or finds
 * or creates a dialog, fills it, shows it and has the stack laid out again. Results coming back
 * pass through OnInviteResult, which prompts the player, and may hide the matching dialog. The
 * shared state is dialogs_, a list of raw pointers in which only dialogs on the current world
 * screen count, so lookups and layout compare desktops first. Init has to run before any of the
 * messages can arrive.
 */
#include "GuiInterfaces/screens/InviteManager.h"

#include <algorithm>

#include "GuiInterfaces/screens/DlgInvite.h"
#include "GuiInterfaces/screens/DlgInviteActivity.h"
#include "GuiInterfaces/screens/DlgInviteInstance.h"
#include "GuiInterfaces/screens/DlgInviteTrade.h"
#include "GuiInterfaces/screens/DlgInviteTransport.h"
#include "GuiInterfaces/screens/DlgInviteTussle.h"
#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSocialitySpec.h"
#include "datalayer/CTeamManage.h"
#include "engine/ILTClient.h"
#include "engine/LTMessage.h"
#include "game/screens/CreateScreenDialog.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "services/system/ShellHelpers.h"
#include "shell/DataLayer.h"
#include "shell/EngineInterfaces.h"
#include "shell/MainWindow.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"
#include "shell/TakeEngineText.h"

namespace {

// Init subscribes to exactly these ids, so a new case in OnMessage needs its id here as well.
constexpr std::uint32_t kMessages[] = {InviteManager::kMsgLogin, InviteManager::kMsgLogout,
                                       InviteManager::kMsgInviteMe, InviteManager::kMsgInviteResponse};
constexpr int kWorldScreen = 2;
constexpr std::size_t kTextBytes = 256;
constexpr std::int32_t kTypeInstance = 41;
constexpr std::int32_t kTypeTussle = 91;
constexpr std::uint32_t kRelationBlack = 1;

CHUDDesktop* WorldScreen() {
    return CHUDInput_Instance().FindScreen(kWorldScreen);
}

// The zeroed buffer and the forced last byte keep the result terminated, at most 255 bytes long.
std::string TakeBoundedText(engine::MessageReader& reader) {
    char buffer[kTextBytes] = {};
    reader.TakeText(buffer, sizeof buffer);
    buffer[kTextBytes - 1] = '\0';
    return buffer;
}

// Wider than the types 2 and 61 tested for refusing and automatic accepting: 71 and 101 matter
// only while the team's free join is open.
bool IsTeamType(std::int32_t type) {
    return type == 2 || type == 61 || type == 71 || type == 101;
}

// Empty while there is no local player record, so callers must not take two empty names for a
// match.
std::string LocalName() {
    const PlayerRecord* local = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    return local ? local->name : std::string();
}

// Returns the base pointer, so that one variable can take whichever dialog class the type calls
// for.
template <class T>
DlgInvite* Create(const char* layout, CHUDDesktop* screen) {
    return CreateScreenDialog<T>(layout, screen);
}

} // namespace

InviteManager& InviteManager_Instance() {
    static InviteManager manager;
    return manager;
}

InviteManager::~InviteManager() = default;

int InviteManager::Init() {
    DataLayer& bus = DataLayer_Instance();
    for (std::uint32_t id : kMessages) bus.Subscribe(id, NewDataLayerMessageHandler(this, &InviteManager::OnMessage));
    return 1;
}

// Returns 1 for every id it knows, even when the message is null or refused, and 0 only for an
// unknown id.
int InviteManager::OnMessage(std::uint32_t messageId, engine::MessageReader* message) {
    switch (messageId) {
        case kMsgLogin:
            return 1;
        case kMsgLogout:
            DropDialogs();
            return 1;
        case kMsgInviteMe: {
            if (!message) return 1;
            // The reads follow the order of the fields in the message; moving one shifts every
            // value after it.
            const std::int32_t type = static_cast<std::int32_t>(message->TakeBits(32));
            const std::string inviter = TakeEngineText(*message);
            InvitePayload payload;
            payload.a = message->TakeBits(32);
            payload.b = static_cast<std::int32_t>(message->TakeBits(32));
            payload.c = static_cast<std::int32_t>(message->TakeBits(32));
            payload.d = message->TakeBits(32);
            payload.text1 = TakeBoundedText(*message);
            payload.text2 = TakeBoundedText(*message);
            payload.activityId = message->TakeBits(32);
            payload.activityKind = message->TakeBits(32);
            // Tested after the last read and before anything acts on the values, so a refused
            // message leads to no answer and no dialog.
            if (RefuseCutMessage(*message, messageId, "InviteManager")) return 1;
            HandleInviteMe(type, inviter, payload);
            return 1;
        }
        case kMsgInviteResponse: {
            if (!message) return 1;
            const std::int32_t type = static_cast<std::int32_t>(message->TakeBits(32));
            const std::int32_t result = static_cast<std::int32_t>(message->TakeBits(32));
            // The responder comes first in the message, while HandleInviteResponse takes the
            // inviter first. Both are strings, so the compiler would not notice a swap.
            const std::string responder = TakeEngineText(*message);
            const std::string inviter = TakeEngineText(*message);
            if (RefuseCutMessage(*message, messageId, "InviteManager")) return 1;
            HandleInviteResponse(type, result, inviter, responder);
            return 1;
        }
        default:
            return 0;
    }
}

// The callers here send 1 to accept and 2 to refuse. The type goes out as its low 8 bits: 101 is
// unchanged, but 300 would arrive as 44.
void InviteManager::Answer(std::uint8_t answer, std::int32_t type) {
    MessageWriterHolder message = NewGameMessage(6, kMsgResponseInvite);
    if (!message) return;
    message->PutBits(answer, 8);
    message->PutBits(static_cast<std::uint32_t>(type) & 0xFF, 8);
    SendToServer(message, 0);
}

// One non-zero reward slot is enough; without the data template or the activity's record the
// answer is false.
bool InviteManager::HasActivityRewards(std::uint32_t activityId, std::uint32_t activityKind) {
    if (!g_pDataTemplate) return false;
    const ActivityTemplate* activity = g_pDataTemplate->GetActivityTemplate(static_cast<std::int32_t>(activityId),
                                                                            static_cast<std::int32_t>(activityKind));
    if (!activity) return false;
    for (int i = 0; i < ActivityTemplate::kRewardItemCount; ++i)
        if (activity->RewardItem(i) != 0) return true;
    return false;
}

// The order of the tests decides. An open free join comes first, so a type 2 invitation to a
// player in such a team is accepted even with refuseTeam_ set.
void InviteManager::HandleInviteMe(std::int32_t type, const std::string& inviter, const InvitePayload& payload) {
    const bool inTeam = g_pTeamManage && g_pTeamManage->IsInTeam();
    if (inTeam && g_pTeamManage->IsFreeJoinOpen() && IsTeamType(type)) {
        Answer(1, type);
        return;
    }
    if ((type == 1 && refuseTrade_) || ((type == 2 || type == 61) && refuseTeam_)) {
        Answer(2, type);
        return;
    }
    // An inviter on the black relation is not refused here but falls through to the dialog,
    // leaving the choice to the player.
    if ((type == 2 || type == 61) && !inTeam && autoAcceptTeam_ &&
        !(g_pSocialitySpec && g_pSocialitySpec->HasRelation(inviter, kRelationBlack))) {
        Answer(1, type);
        return;
    }
    DlgInvite* dialog = GetOrCreateDialog(type, inviter, HasActivityRewards(payload.activityId, payload.activityKind));
    if (!dialog) return;
    // ArrangeDialogs sorts by this stamp and skips hidden dialogs, so stamping and showing must
    // come before it. A reused dialog is stamped anew and moves to the newest place.
    dialog->StampShowTime();
    dialog->Setup(type, inviter, payload);
    dialog->Show(1);
    if (!dialog->MustRefuseAutomatically()) FlashTaskbarButton(GetMainWindow());
    ArrangeDialogs();
}

// Type 41 matches whoever the inviter is, so one dialog serves all its invitations; other types
// need the same inviter too. Visibility is not tested, so a hidden dialog is found and reused.
DlgInvite* InviteManager::FindDialog(std::int32_t type, const std::string& inviter) const {
    const CHUDDesktop* screen = WorldScreen();
    for (DlgInvite* dialog : dialogs_)
        if (dialog->GetDesktop() == screen)
            if (dialog->GetInviteType() == type && (type == kTypeInstance || dialog->GetInviterName() == inviter))
                return dialog;
    return nullptr;
}

DlgInvite* InviteManager::GetOrCreateDialog(std::int32_t type, const std::string& inviter, bool hasRewards) {
    if (DlgInvite* reused = FindDialog(type, inviter)) {
        reused->ResetReminder();
        return reused;
    }
    CHUDDesktop* screen = WorldScreen();
    // Dialogs of a world screen that is gone (the HUD was made again) are no longer ours.
    dialogs_.erase(std::remove_if(dialogs_.begin(), dialogs_.end(),
                                  [screen](const DlgInvite* d) { return d->GetDesktop() != screen; }),
                   dialogs_.end());
    // Without a world screen the caller gets null, and HandleInviteMe returns without sending an
    // answer.
    if (!screen) return nullptr;
    DlgInvite* dialog = nullptr;
    // hasRewards changes the layout of type 41 only; the other types have a fixed one. Types not
    // named here, such as 2 and 61, get the plain DlgInvite.
    if (type == 1)
        dialog = Create<DlgInviteTrade>("DlgInvite.xml", screen);
    else if (type >= 31 && type <= 33)
        dialog = Create<DlgInviteActivity>("DlgInviteReward.xml", screen);
    else if (type == kTypeInstance)
        dialog = Create<DlgInviteInstance>(hasRewards ? "DlgInviteReward.xml" : "DlgInvite.xml", screen);
    else if (type == 51 || type == 52 || type == 95 || type == 96)
        dialog = Create<DlgInviteTransport>("DlgInviteReward.xml", screen);
    else if (type == kTypeTussle)
        dialog = Create<DlgInviteTussle>("DlgInvite.xml", screen);
    else
        dialog = Create<DlgInvite>("DlgInvite.xml", screen);
    if (dialog) dialogs_.push_back(dialog);
    return dialog;
}

void InviteManager::ArrangeDialogs() {
    CHUDDesktop* world = WorldScreen();
    dialogs_.erase(std::remove_if(dialogs_.begin(), dialogs_.end(),
                                  [world](const DlgInvite* d) { return d->GetDesktop() != world; }),
                   dialogs_.end());
    if (dialogs_.empty()) return;
    // Oldest first. The signed difference keeps the order when the 32-bit time wraps: 0xFFFFFFF0
    // against 0x10 gives -32, so the former still counts as older. Equal stamps keep their order.
    std::stable_sort(dialogs_.begin(), dialogs_.end(), [](const DlgInvite* a, const DlgInvite* b) {
        return static_cast<std::int32_t>(a->GetShowTime() - b->GetShowTime()) < 0;
    });
    const HUD_SIZE screen = CHUDManager_Instance().GetScreenSize();
    // The oldest dialog's width stands for the whole stack, since all dialogs share one x.
    const int width = dialogs_.front()->GetSize().width;
    auto shown = [world](const char* name) -> const CHUDWindow* {
        const CHUDWindow* window = world ? world->FindWindowByName(name) : nullptr;
        return window && window->IsVisible() ? window : nullptr;
    };
    // The stack keeps to the left of the trackers at the screen's right edge, so that an invitation
    // hides none of their lines.
    int x = screen.width - width;
    for (const char* tracker : {"DlgMissionTrack", "DlgActivityTrack"}) {
        const CHUDWindow* window = shown(tracker);
        if (!window) continue;
        const HUD_RECT r = window->GetRect();
        // On a screen 1024 wide with dialogs of 200, x starts at 824. A tracker at 800 that is 224
        // wide reaches past 824 and moves x to 600. The leftmost result wins, never below 0.
        if (r.pos.x + r.size.width > screen.width - width && r.pos.x - width < x) x = std::max(r.pos.x - width, 0);
    }
    // It stands on the bars below it (the shortcut bar, the trump bar) and on the system prompt window, so
    // that no invitation covers a slot the player fights with or a prompt line; without them on the
    // screen's bottom edge.
    int y = screen.height;
    for (const char* bar : {"DlgShortcutBar", "DlgTrumpShortcutBar", "DlgSystem_Prompt"}) {
        const CHUDWindow* window = shown(bar);
        if (!window) continue;
        const HUD_RECT r = window->GetRect();
        // Needs the final x, as only windows overlapping the stack's columns count. The highest
        // top wins: with a screen height of 768 and tops at 700 and 650, y becomes 650. A window
        // at or above the top edge is ignored, as it would push the stack off the screen.
        if (r.pos.x < x + width && r.pos.x + r.size.width > x && r.pos.y < y && r.pos.y > 0) y = r.pos.y;
    }
    // Walked from the newest, which therefore stands lowest. From y 650, two dialogs 150 high land
    // at 500 and 350; hidden ones take no room.
    for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it) {
        DlgInvite* dialog = *it;
        if (!dialog->IsVisible()) continue;
        y -= dialog->GetSize().height;
        dialog->SetPos(HUD_POSITION(x, y));
    }
}

void InviteManager::DropDialogs() {
    std::vector<DlgInvite*> dialogs;
    // The member list is emptied before any removal, so a Forget call made meanwhile cannot
    // disturb the loop below.
    dialogs.swap(dialogs_);
    CHUDDesktop* screen = WorldScreen();
    for (DlgInvite* dialog : dialogs)
        if (screen && dialog->GetDesktop() == screen) screen->RemoveDialog(dialog, true);
}

// Compares the pointer without following it, so it may be called for a dialog being destroyed. An
// unknown pointer changes nothing, and the remaining dialogs are not moved.
void InviteManager::Forget(const DlgInvite* dialog) {
    dialogs_.erase(std::remove(dialogs_.begin(), dialogs_.end(), dialog), dialogs_.end());
}

void InviteManager::HandleInviteResponse(std::int32_t type, std::int32_t result, const std::string& inviter,
                                         const std::string& responder) {
    // The prompt is shown in any case. A type 91 dialog is left open whatever the result; others
    // are hidden but stay in dialogs_ for reuse.
    if (!OnInviteResult(type, result, inviter, responder) || type == kTypeTussle) return;
    if (DlgInvite* dialog = FindDialog(type, inviter)) {
        dialog->Show(0);
        ArrangeDialogs();
    }
}

// Returns whether the invitation's dialog may be hidden: false only for result 12 when the local
// player is the responder. Results without a case show no prompt but still return true.
bool InviteManager::OnInviteResult(std::int32_t, std::int32_t result, const std::string& inviter,
                                   const std::string& responder) {
    // The test for an empty responder keeps a missing local record, whose name is also empty, from
    // counting as the player.
    const bool self = !responder.empty() && responder == LocalName();
    PromptService& prompt = PromptService_Instance();
    switch (result) {
        case 1:
            if (self)
                prompt.ShowErrorMessage(15100);
            else
                prompt.ShowErrorMessage(15101, responder.c_str());
            break;
        case 2:
            if (self)
                prompt.ShowErrorMessage(15102);
            else
                prompt.ShowErrorMessage(15103, responder.c_str());
            break;
        case 3:
            prompt.ShowErrorMessage(15104);
            break;
        case 4:
            if (self)
                prompt.ShowErrorMessage(15105, responder.c_str());
            else
                prompt.ShowErrorMessage(15106);
            break;
        case 5:
            prompt.ShowErrorMessage(15107);
            break;
        case 6:
            prompt.ShowErrorMessage(15115);
            break;
        case 7:
            if (self)
                prompt.ShowErrorMessage(15108);
            else
                prompt.ShowErrorMessage(15109, inviter.c_str());
            break;
        case 8:
            prompt.ShowErrorMessage(15110);
            break;
        case 9:
            prompt.ShowErrorMessage(15111);
            break;
        case 10:
            prompt.ShowErrorMessage(15112, self ? responder.c_str() : inviter.c_str());
            break;
        case 12:
            if (self) return false;
            break;
        default:
            break;
    }
    return true;
}
