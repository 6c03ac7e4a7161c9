// The tussle team signs: the side and state of every tussle member the server reports, whether a
// character is a hostile member, and the requests that play the side sign over members. Made by the world
// screen's dialog creation, deleted by the world screen; the head labels and target picking read it.
#pragma once

#include <cstdint>
#include <vector>

#include "game/pvp/TussleMemberEntry.h"

namespace engine {
class MessageReader;
}

class TussleSignTracker {
public:
    static constexpr std::uint32_t kMsgPlayerLogout = 4;  // INLMSG_S2C_PLAYER_LOGOUT
    static constexpr std::uint32_t kMsgWorldObjectAdd = 675; // INLMSG_WORLD_OBJECT_ADD
    static constexpr std::uint32_t kMsgEnter = 709;      // INLMSG_TUSSLE_ENTER_NOTIFY
    static constexpr std::uint32_t kMsgExit = 710;       // INLMSG_TUSSLE_EXIT_NOTIFY
    static constexpr std::uint32_t kMsgMemberState = 718; // INLMSG_TUSSLE_MEM_STATE
    static constexpr std::uint32_t kMsgPlaySign = 721;   // INLMSG_PLAY_TUSSLE_SIGN

    TussleSignTracker();
    ~TussleSignTracker();
    TussleSignTracker(const TussleSignTracker&) = delete;
    TussleSignTracker& operator=(const TussleSignTracker&) = delete;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Overwrites the member of the id (low half, high half 0) or appends it; sends nothing.
    void SetSign(std::uint32_t characterId, std::int32_t team, std::int32_t state);
    void ClearSigns() { members_.clear(); }
    const std::vector<TussleMemberEntry>& GetMembers() const { return members_; }

    // While enabled: the member of the id is fighting (state 2) on another team than the local player's
    // (every fighting member when the local player has no entry).
    bool IsHostile(std::uint32_t characterId) const;
    // The local player's team, or -1 without an entry.
    std::int32_t LocalTeam() const;

    bool enabled = false; // between entering and leaving a tussle

private:
    // Members are found by the low half of their id with a zero high half.
    const TussleMemberEntry* Find(std::uint32_t id) const;
    void OnMemberState(engine::MessageReader& reader);
    void OnObjectAdd(engine::MessageReader& reader);
    static void SendSign(std::uint32_t id, bool hostile);

    std::vector<TussleMemberEntry> members_; // arrival order
};

// The tracker while the world screen keeps one; null otherwise.
extern TussleSignTracker* g_pTussleSignTracker;
TussleSignTracker* TussleSignTracker_Instance();
