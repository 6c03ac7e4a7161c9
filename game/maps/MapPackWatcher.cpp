/*
 * Turns subscribed game messages, two timers and a HUD hook into server reports and screen
 * effects. Message 740 starts the poll timer, whose ticks run Poll; Poll compares the pack list
 * with the names of the previous read and passes each new one to ReportNewPack. Death and
 * negative-spell messages add a screen effect: the spell's is removed by its own timer, the death
 * effect by the rebirth message, and logout clears the screen effects. The constructor subscribes,
 * sets the global pointer and installs the hook; the destructor takes these back and deletes the
 * timers.
 */
#include "game/maps/MapPackWatcher.h"

#include <set>

#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "hudlib/HUDWindow.h"
#include "platform/AsciiCase.h"
#include "platform/PathResolver.h"
#include "scene/ZorSoundSampleMgr.h"
#include "services/system/ShellHelpers.h"
#include "services/timers/IntervalTimer.h"
#include "services/timers/IntervalTimerList.h"
#include "shell/ClientShellServices.h"
#include "shell/DataLayer.h"
#include "shell/EngineInterfaces.h"
#include "shell/MainWindow.h"
#include "shell/ShellMessages.h"

MapPackWatcher* g_pMapPackWatcher = nullptr;

namespace {

constexpr std::uint32_t kEngineClassGameMessage = 6;

constexpr std::uint32_t kMsgPlayerLogout = 4;     // INLMSG_S2C_PLAYER_LOGOUT
constexpr std::uint32_t kMsgPlayerDead = 71;      // INLMSG_S2C_PLAYER_DEAD
constexpr std::uint32_t kMsgRebirth = 72;         // INLMSG_S2C_REBIRTH
constexpr std::uint32_t kMsgCharDataInit = 110;   // INLMSG_CHAR_DATA_INIT
constexpr std::uint32_t kMsgRezDownloaded = 737;  // INLMSG_REZ_DOWNLOADED
constexpr std::uint32_t kMsgNewMapFile = 738;     // INLMSG_NEW_MAP_FILE
constexpr std::uint32_t kMsgBeginPollTimer = 740; // INLMSG_BEGIN_TIMER4CHECK_MAP
constexpr std::uint32_t kMsgStopPollTimer = 741;  // INLMSG_STOP_TIMER4CHECK_MAP
constexpr std::uint32_t kMsgUiClickStat = 748;    // INLMSG_SEND_UICLICK_STAT
constexpr std::uint32_t kMsgNegativeSpell = 761;  // INLMSG_ON_NEGETIVE_SPELL

// Used for both subscribing and unsubscribing, so the two stay in step. An id added here also
// needs a case in HandleGameMessage, or it ends in the default and returns 0. 737, 738 and 748 are
// absent because the watcher only sends them.
constexpr std::uint32_t kSubscribedIds[] = {kMsgBeginPollTimer, kMsgStopPollTimer, kMsgPlayerDead,  kMsgRebirth,
                                            kMsgNegativeSpell,  kMsgPlayerLogout,  kMsgCharDataInit};

constexpr std::size_t kMaxLineChars = 511;

// A text message: its length with the terminator, then the text itself.
void SendText(std::uint32_t messageId, const std::string& text) {
    MessageWriterHolder message = NewGameMessage(kEngineClassGameMessage, messageId);
    if (!message) return;
    // The length counts the terminator: "abc" is announced as 4.
    message->PutBits(static_cast<std::uint32_t>(text.size() + 1), 32);
    message->PutText(text.c_str());
    SendToServer(message, 0);
}

// The pack list as the file holds it, one entry per line; empty when the file cannot be read. A line
// too long for the reader's buffer ends the reading.
std::vector<std::string> ReadPackList() {
    std::vector<std::string> names;
    const std::string path = platform::PathResolver::Instance().Resolve(MapPackWatcher::kPackListFile);
    std::string text;
    if (!platform::ReadWholeFile(path, text)) return names;
    std::size_t pos = 0;
    // A trailing newline adds no empty entry, because pos then equals the size: "a\r\nb\n" gives
    // "a" and "b".
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        const bool lastLine = end == std::string::npos;
        if (lastLine) end = text.size();
        std::string line = text.substr(pos, end - pos);
        // Accepts Windows line ends; the '\r' is dropped before the length test and does not count
        // towards the limit.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > kMaxLineChars) break;
        names.push_back(std::move(line));
        pos = end + 1;
    }
    return names;
}

bool IsMainWindowInBackground() {
    engine::IEngineWindow* window = GetMainWindow();
    // A missing window counts as not in the background, so true guarantees that there is a window,
    // while false does not.
    return window && !window->IsForeground();
}

} // namespace

MapPackWatcher::MapPackWatcher() {
    g_pMapPackWatcher = this;
    DataLayer& bus = DataLayer_Instance();
    for (std::uint32_t id : kSubscribedIds)
        bus.Subscribe(id, NewDataLayerMessageHandler(this, &MapPackWatcher::HandleGameMessage));
    CHUDWindow::SetHookFunction(&MapPackWatcher::ReportWindowClick);
}

MapPackWatcher::~MapPackWatcher() {
    DataLayer& bus = DataLayer_Instance();
    // Unsubscribing comes before the timers go, so that no begin or spell message can create one
    // again.
    for (std::uint32_t id : kSubscribedIds) bus.Unsubscribe(id, this);
    StopPollTimer();
    if (spellEffectTimer_) {
        IntervalTimerList::Instance().Remove(spellEffectTimer_);
        delete spellEffectTimer_;
        spellEffectTimer_ = nullptr;
    }
    // A watcher created later has taken over the pointer and the hook, and they are then left to
    // it.
    if (g_pMapPackWatcher == this) {
        g_pMapPackWatcher = nullptr;
        CHUDWindow::SetHookFunction(nullptr);
    }
}

void MapPackWatcher::StopPollTimer() {
    if (!pollTimer_) return;
    // The list was given the raw pointer, so it is taken out there before the delete.
    IntervalTimerList::Instance().Remove(pollTimer_);
    delete pollTimer_;
    pollTimer_ = nullptr;
}

int MapPackWatcher::HandleGameMessage(std::uint32_t messageId, engine::MessageReader*) {
    switch (messageId) {
        case kMsgBeginPollTimer:
            // A repeated begin restarts the one poll timer instead of adding a second one.
            if (!pollTimer_) {
                pollTimer_ = new IntervalTimer(MakeTimerCallback(this, &MapPackWatcher::OnPollTimer), kPollPeriodMs);
                IntervalTimerList::Instance().Add(pollTimer_);
            }
            pollTimer_->Start(true);
            // With oneShot cleared the polling repeats until the stop message arrives.
            pollTimer_->oneShot = false;
            return 1;
        case kMsgStopPollTimer:
            StopPollTimer();
            return 1;
        case kMsgPlayerDead:
            ShowDeathEffect();
            return 1;
        case kMsgCharDataInit: {
            // Covers a player whose character data arrives already in the dead state, so the
            // effect does not depend on the death message alone.
            const PlayerRecord* local = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
            if (local && local->Attr(PlayerRecord::kLifeState) == PlayerRecord::kLifeDead) ShowDeathEffect();
            return 1;
        }
        case kMsgRebirth:
            if (IClientShellServices* shell = GetClientShellServices()) shell->RemoveScreenEffect(kDeathEffect);
            return 1;
        case kMsgNegativeSpell:
            FlashWhenInBackground();
            ShowNegativeSpellEffect();
            return 1;
        case kMsgPlayerLogout:
            if (IClientShellServices* shell = GetClientShellServices()) shell->ClearScreenEffects();
            return 1;
        default:
            return 0;
    }
}

void MapPackWatcher::FlashWhenInBackground() {
    if (IsMainWindowInBackground()) FlashTaskbarButton(GetMainWindow());
}

void MapPackWatcher::ShowDeathEffect() {
    if (IClientShellServices* shell = GetClientShellServices()) shell->AddScreenEffect(kDeathEffect);
    FlashWhenInBackground();
}

void MapPackWatcher::ShowNegativeSpellEffect() {
    // The timer is made on first use and then kept until the destructor. A second spell within the
    // 3000 ms restarts it, so the effect ends 3000 ms after the latest spell.
    if (!spellEffectTimer_) {
        spellEffectTimer_ =
            new IntervalTimer(MakeTimerCallback(this, &MapPackWatcher::OnSpellEffectTimer), kSpellEffectMs);
        IntervalTimerList::Instance().Add(spellEffectTimer_);
    }
    spellEffectTimer_->Start(true);
    if (IClientShellServices* shell = GetClientShellServices()) shell->AddScreenEffect(kNegativeSpellEffect);
    ZorSoundSampleMgr* sounds = ZorSoundSampleMgr::Instance();
    // The window is tested separately because IsMainWindowInBackground is also false without one;
    // the sound is meant for a window in the foreground.
    if (sounds && GetMainWindow() && !IsMainWindowInBackground()) sounds->PlaySound(kNegativeSpellSound, 0, -1, 0);
}

void MapPackWatcher::OnSpellEffectTimer(IntervalTimer*) {
    if (IClientShellServices* shell = GetClientShellServices()) shell->RemoveScreenEffect(kNegativeSpellEffect);
}

void MapPackWatcher::OnPollTimer(IntervalTimer*) {
    Poll();
}

void MapPackWatcher::Poll() {
    std::vector<std::string> listed = ReadPackList();
    // Names not seen at the last read, in file order (the file need not be sorted).
    std::set<std::string> seen(knownPacks_.begin(), knownPacks_.end());
    std::vector<std::string> fresh;
    // insert reports true once per name, which drops both known names and repeats within the file:
    // known a, b and a file listing b, c, a, c leave just c.
    for (const std::string& name : listed)
        if (seen.insert(name).second) fresh.push_back(name);
    // The new read replaces the old one, so a name that vanishes from the list and returns later
    // is reported again. fresh holds its own copies and survives the move.
    knownPacks_ = std::move(listed);
    for (const std::string& name : fresh) ReportNewPack(name);
}

void MapPackWatcher::ReportNewPack(const std::string& packName) {
    std::vector<std::int32_t> mapIds;
    // Ids are gathered first because the message carries their count ahead of them. With no
    // matching map, or no data template, the message goes out with a count of 0.
    if (g_pDataTemplate)
        for (const MapTemplate& map : g_pDataTemplate->GetMapTemplateList())
            if (platform::EqualsIgnoringAsciiCase(map.mapFile, packName)) mapIds.push_back(map.id);
    if (MessageWriterHolder message = NewGameMessage(kEngineClassGameMessage, kMsgNewMapFile)) {
        message->PutBits(static_cast<std::uint32_t>(mapIds.size()), 32);
        for (std::int32_t id : mapIds) message->PutBits(static_cast<std::uint32_t>(id), 32);
        SendToServer(message, 0);
    }
    if (!g_pDataTemplate) return;
    for (const ResourcePack& pack : g_pDataTemplate->GetWebQueryNames()) {
        // The loop goes on after a match: several entries may carry the same pack name, and each
        // is handled.
        if (!platform::EqualsIgnoringAsciiCase(pack.name, packName)) continue;
        // The file is mounted before the server is told about it.
        if (!pack.file.empty() && g_pLTClient) g_pLTClient->MountResourceFile(pack.file.c_str());
        SendText(kMsgRezDownloaded, pack.file);
    }
}

void MapPackWatcher::ReportWindowClick(CHUDWindow* window, int) {
    // The hook is a static function without an object, so the global stands in for the watcher's
    // lifetime: once it is null, nothing is sent.
    if (!g_pMapPackWatcher || !window) return;
    bool marked = false;
    if (window->GetPropDynamic().GetBool("LGS", marked) && marked) SendText(kMsgUiClickStat, window->GetWindowName());
}
