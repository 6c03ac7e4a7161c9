/*
 * Fills the shared camp score rows from the contest data. Bind has to come first, since HideAll
 * and Show work on the window pointers it stores; unbound pointers are skipped, so an earlier call
 * does nothing visible. Show looks the record up anew on each call and keeps no copy of it.
 */
#include "game/pvp/ContestScores.h"

#include <algorithm>
#include <string>

#include "datalayer/CPVPContestDAO.h"
#include "datalayer/GameData.h"
#include "game/common/utlCommon.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "services/text/TextConversion.h"

namespace {

// A camp's name fills at most its 36-byte field with the terminator; a longer one is cut before the
// character the field's end would split.
constexpr std::size_t kContestCampNameBytes = 35;

// With a two-byte character at bytes 34 and 35, byte 35 is a continuation byte, so 34 bytes are
// kept.
std::string ContestCampName(const std::string& name) {
    if (name.size() <= kContestCampNameBytes) return name;
    std::size_t end = kContestCampNameBytes;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

} // namespace

// The prefix must not be null, as a string is built from it. The chain stops at the first failure,
// so the arrays after it are not loaded.
bool ContestScoreRows::Bind(CHUDContainer* owner, const char* prefix) {
    const std::string base(prefix);
    return LoadControlArray(owner, point, (base + "_LblPointCamp_%d").c_str(), 0, kRows - 1) &&
           LoadControlArray(owner, goal, (base + "_LblGoalCamp_%d").c_str(), 0, kRows - 1) &&
           LoadControlArray(owner, sign, (base + "_LblSignCamp_%d").c_str(), 0, kRows - 1);
}

void ContestScoreRows::HideAll() {
    for (int k = 0; k < kRows; ++k) {
        if (point[k]) point[k]->Show(0);
        if (goal[k]) goal[k]->Show(0);
        if (sign[k]) sign[k]->Show(0);
    }
}

bool ContestScoreRows::Show(std::int32_t key) {
    // Hiding first removes rows left from a contest with more camps, and leaves nothing on display
    // when there is no record.
    HideAll();
    const ContestScore* score = g_pPVPContestDao ? g_pPVPContestDao->GetContestScore(key) : nullptr;
    if (!score) return false;
    // Camps past the fourth are ignored. The cast of kRows also gives std::min, which takes
    // references, a temporary instead of the class constant.
    const int count = std::min(static_cast<int>(score->camps.size()), static_cast<int>(kRows));
    for (int k = 0; k < count; ++k) {
        std::wstring camp;
        MultiByteToWide(ContestCampName(score->camps[k].campName).c_str(), camp, true);
        // The cast gives null both for an unbound pointer and for a window that is not a label;
        // the caption is then skipped.
        if (auto* label = dynamic_cast<CHUDLabel*>(point[k]))
            label->SetCaption(platform::FormatWide(GetHUDString("IDS_DLGSOCIAL_PVP_VAL_FMT"), camp));
        // A camp gains points; below zero is no score it can hold, and the row shows none.
        const std::int32_t value = score->camps[k].score;
        // A negative score is reported on the console, but the row still appears with the camp's
        // name and an empty score.
        if (value < 0)
            CHUDManager_Instance().ConsolePrint(
                platform::FormatNarrow("ContestScores: a camp score of %d was not shown", value).c_str());
        if (auto* label = dynamic_cast<CHUDLabel*>(goal[k]))
            label->SetCaption(value >= 0 ? std::to_wstring(value) : std::wstring());
        if (point[k]) point[k]->Show(1);
        if (goal[k]) goal[k]->Show(1);
        if (sign[k]) sign[k]->Show(1);
    }
    // A record without camps also answers true, with every row hidden.
    return true;
}
