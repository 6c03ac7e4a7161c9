// Watches the list of map packs that the background downloader writes ("ZorPackFiles.txt") while the
// server asks for it, and tells the server about every newly listed pack: the maps it holds and the
// resource files it brings. The same object carries the death and negative-spell screen effects and
// reports clicks on HUD windows marked "LGS". One per process, created with the in-world dialogs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CHUDWindow;
class IntervalTimer;

namespace engine {
class MessageReader;
}

class MapPackWatcher {
public:
    static constexpr const char* kPackListFile = "ZorPackFiles.txt";
    static constexpr std::uint32_t kPollPeriodMs = 600000;
    static constexpr std::uint32_t kSpellEffectMs = 3000;
    static constexpr std::int32_t kDeathEffect = 60;
    static constexpr std::int32_t kNegativeSpellEffect = 62;
    static constexpr std::int32_t kNegativeSpellSound = 10874;

    // Subscribes to its game messages and installs the HUD's click hook.
    MapPackWatcher();
    ~MapPackWatcher();
    MapPackWatcher(const MapPackWatcher&) = delete;
    MapPackWatcher& operator=(const MapPackWatcher&) = delete;

    // One re-read of the pack list; every name not seen at the previous read is reported, in file order.
    void Poll();
    // Tells the server which maps the pack holds (738) and mounts and reports its resource files (737).
    void ReportNewPack(const std::string& packName);
    // 1 for the watcher's seven ids, 0 for any other.
    int HandleGameMessage(std::uint32_t messageId, engine::MessageReader* message);
    // The HUD's notification hook: a click on a window whose dynamic property "LGS" is true is
    // reported to the server (748).
    static void ReportWindowClick(CHUDWindow* window, int eventId);

    const std::vector<std::string>& KnownPacks() const { return knownPacks_; }
    const IntervalTimer* PollTimer() const { return pollTimer_; }

private:
    void OnPollTimer(IntervalTimer* timer);
    void OnSpellEffectTimer(IntervalTimer* timer);
    void ShowDeathEffect();
    void ShowNegativeSpellEffect();
    static void FlashWhenInBackground();
    void StopPollTimer();

    IntervalTimer* pollTimer_ = nullptr;
    std::vector<std::string> knownPacks_;
    IntervalTimer* spellEffectTimer_ = nullptr;
};

// The process-wide watcher (null while it does not exist).
extern MapPackWatcher* g_pMapPackWatcher;
