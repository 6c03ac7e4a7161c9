// The stall host dialog; in state 2 (the stall is open) moving is refused.
#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "hudlib/HUDDialog.h"

class DlgStallHost : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgStallHost();
    ~DlgStallHost() override;
    // Asks the server to open the player's stall (INLMSG_PERSONALSHOP_OPERATION [0]) unless action 124 is
    // blocked.
    void RequestStallOpen();
    int IsState(std::int32_t state) const { return state_ == state ? 1 : 0; }
    void SetState(std::int32_t state) { state_ = state; }
    // The stalls the player marked to follow (their owners' character ids).
    bool GetFollowMark(std::uint32_t characterId) const { return followMarks_.count(characterId) != 0; }
    void SetFollowMark(std::uint32_t characterId, bool marked) {
        if (marked)
            followMarks_.insert(characterId);
        else
            followMarks_.erase(characterId);
    }

private:
    std::int32_t state_ = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> putItems_;

public:
    // Puts the item of a bag slot on the stall at the index.
    void PutBagSlot(std::int32_t bagIndex, std::int32_t stallIndex) { putItems_.emplace_back(bagIndex, stallIndex); }
    // {bag index, stall index} of every item put on the stall.
    const std::vector<std::pair<std::int32_t, std::int32_t>>& GetPutItems() const { return putItems_; }
    std::set<std::uint32_t> followMarks_;
};

// Null while the dialog does not exist.
extern DlgStallHost* g_pDlgStallHost;
