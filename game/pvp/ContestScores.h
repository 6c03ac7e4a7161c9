// The camps' score rows that the PvP contest page and the big map's score box share: up to four rows of
// three labels (camp, score, sign).
#pragma once

#include <cstdint>

class CHUDContainer;
class CHUDWindow;

struct ContestScoreRows {
    static constexpr int kRows = 4;
    CHUDWindow* point[kRows] = {};
    CHUDWindow* goal[kRows] = {};
    CHUDWindow* sign[kRows] = {};

    // Binds the rows to the owner's children "<prefix>_LblPointCamp_<k>", "<prefix>_LblGoalCamp_<k>" and
    // "<prefix>_LblSignCamp_<k>" for k from 0 to 3; false at the first that is missing.
    bool Bind(CHUDContainer* owner, const char* prefix);
    void HideAll();
    // Hides every row, then fills one row per camp of the score record under the key (at most four) and
    // shows it. False without a score record.
    bool Show(std::int32_t key);
};
