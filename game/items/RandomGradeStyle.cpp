/*
 * Maps a random-attribute grade to a string-table text and a packed colour, with a neutral result
 * for grades outside the styled range.
 */
#include "game/items/RandomGradeStyle.h"

#include "hudlib/CHUDRes.h"
#include "hudlib/HUDStringTable.h"

std::wstring RandomGradeText(int grade) {
    if (grade < 1 || grade > 5) return std::wstring();
    // The key's suffix counts from zero, so grade 3 asks for the text ending in 2.
    return GetHUDStringA("IDS_HINT_RAND_EQUIP_LEVEL_" + std::to_string(grade - 1));
}

std::uint32_t RandomGradeColor(int grade) {
    switch (grade) {
        case 2:
            return 0xFF00FF00;
        case 3:
            return 0xFF00B0F0;
        case 4:
            return 0xFF9966FF;
        case 5:
            return CHUDRes_Instance().GetColor(1309);
        default:
            return 0xFFFFFFFF;
    }
}
