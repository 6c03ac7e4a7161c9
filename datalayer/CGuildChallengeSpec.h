// The own gang's progress on its challenges, as the last challenge information (681) listed it.
#pragma once

#include <utility>
#include <vector>

#include "datalayer/GuildChallengeProgress.h"

namespace datalayer {
class DataIntake;
}

class CGuildChallengeSpec {
public:
    // In the order the message listed them.
    const std::vector<GuildChallengeProgress>& GetChallengeList() const { return challenges_; }
    void ClearChallenges() { challenges_.clear(); }
    void SetChallenges(std::vector<GuildChallengeProgress> list) { challenges_ = std::move(list); }

    void RegisterIntake(datalayer::DataIntake& intake);

private:
    std::vector<GuildChallengeProgress> challenges_;
};
