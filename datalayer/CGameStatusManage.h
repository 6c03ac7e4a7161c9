// Login / world status of the client, the view mode and the status bits of the local character.
// Status values: 0 not logged in, 3 after logout, 8 character selection, 9 character creation,
// 10 entering the world, 12 in the world (below 10: the front-end screens). View mode: 0 front end,
// 1 world.
#pragma once

#include <cstdint>

namespace datalayer {
class DataIntake;
}

class CGameStatusManage {
public:
    enum Status : int {
        kNotLoggedIn = 0,
        kLoggedOut = 3,
        kCharacterSelection = 8,
        kCharacterCreation = 9,
        kEnteringWorld = 10,
        kInWorld = 12,
    };
    enum ObjectStatus : std::uint32_t { kShopVisit = 32, kBusinessTrade = 0x1000000 };

    int GetGameStatus() const { return status_; }
    void SetGameStatus(int status) { status_ = status; }
    int GetViewMode() const { return viewMode_; }
    bool IsInWorld() const { return status_ == kInWorld; }
    // Non-zero once the game status may be read (the data is loaded).
    int IsStatusReady() const { return ready_ ? 1 : 0; }
    void SetStatusReady(bool ready) { ready_ = ready; }
    // Start of play: 1 without a server connection (straight into the world), 0 with one.
    void OnGameStatusTick(int offline);

    // Status bits of the local character (the id halves name it; other ids answer false / change nothing).
    bool GetObjectStatus(std::uint32_t idLow, std::uint32_t idHigh, std::uint32_t mask) const;
    void SetObjectStatus(std::uint32_t idLow, std::uint32_t idHigh, std::uint32_t bit, bool on);

    void RegisterIntake(datalayer::DataIntake& intake);

private:
    bool IsLocal(std::uint32_t idLow, std::uint32_t idHigh) const;

    int status_ = kNotLoggedIn;
    int viewMode_ = 0;
    bool ready_ = false;
    bool offline_ = false;
    std::uint32_t objectStatus_ = 0;
};
