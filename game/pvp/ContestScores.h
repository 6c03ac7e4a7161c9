// The camps' score rows that the PvP contest page and the big map's score box share: up to four rows of
// three labels (camp, score, sign).
#pragma once

#include <cstdint>

class CHUDWindow;

struct ContestScoreRows {
    static constexpr int kRows = 4;
    CHUDWindow* point[kRows] = {};
    CHUDWindow* goal[kRows] = {};
    CHUDWindow* sign[kRows] = {};

    void HideAll();
    // Hides every row, then fills one row per camp of the score record under the key (at most four) and
    // shows it. False without a score record.
    bool Show(std::int32_t key);
};
