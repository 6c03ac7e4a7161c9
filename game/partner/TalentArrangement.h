// The inherence page's commit: which talent slots changed against the local player's talent records, and
// the buffs that refuse a commit.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "datalayer/TalentChange.h"

struct PartnerTemplate;
struct TalentRecord;

class TalentArrangement {
public:
    struct Widget {
        bool visible = false;
        bool enabled = false;
        std::int32_t shownTalent = 0; // the talent the slot shows; 0 empty
    };

    // The changes of the 27 widgets: a visible, enabled widget whose data slot has no record of the owner
    // and shows a talent, or whose record (of the same bank) holds another talent than shown.
    static std::vector<TalentChange> Changes(const Widget (&widgets)[27], const PartnerTemplate* tmpl,
                                             std::uint32_t ownerId, const std::vector<TalentRecord>& talents);
    // The error of the first buff kind (114, 10, 109, 110, 111, 112 in this order) the player carries; 0 none.
    static int BlockingBuffError(const std::function<bool(std::int32_t kind)>& hasBuffKind);
};
