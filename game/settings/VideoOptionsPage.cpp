/*
 * Copies one of three sets of console variables into the live view-range variables. The chosen
 * level is kept in the page, while flying applies another level without storing it, which is what
 * lets RevertFlyViewRange restore the earlier ranges. The page publishes itself through a global
 * pointer that is cleared only by the instance it names.
 */
#include "game/settings/VideoOptionsPage.h"

#include "shell/ConsoleVariables.h"

VideoOptionsPage* g_pVideoOptionsPage = nullptr;

VideoOptionsPage::VideoOptionsPage() {
    g_pVideoOptionsPage = this;
}

VideoOptionsPage::~VideoOptionsPage() {
    if (g_pVideoOptionsPage == this) g_pVideoOptionsPage = nullptr;
}

void VideoOptionsPage::ApplyLevel(int level) {
    // The High set is the starting choice, so a negative level or one above 2 also ends up there.
    const ConsoleVariable* fogNear = &g_cvHighFogNearZ;
    const ConsoleVariable* fogFar = &g_cvHighFogFarZ;
    const ConsoleVariable* farZ = &g_cvHighFarZ;
    const ConsoleVariable* players = &g_cvOtherPlayerHighNum;
    const ConsoleVariable* npcs = &g_cvNpcHighNum;
    if (level == 0) {
        fogNear = &g_cvLowFogNearZ;
        fogFar = &g_cvLowFogFarZ;
        farZ = &g_cvLowFarZ;
        players = &g_cvOtherPlayerLowNum;
        npcs = &g_cvNpcLowNum;
    } else if (level == 1) {
        fogNear = &g_cvMidFogNearZ;
        fogFar = &g_cvMidFogFarZ;
        farZ = &g_cvMidFarZ;
        players = &g_cvOtherPlayerMidNum;
        npcs = &g_cvNpcMidNum;
    }
    g_cvFarZ.SetFloat(farZ->GetFloat(11000.0f));
    g_cvFogNearZ.SetFloat(fogNear->GetFloat(11000.0f));
    g_cvFogFarZ.SetFloat(fogFar->GetFloat(11000.0f));
    g_cvOtherPlayerNum.SetFloat(players->GetFloat(100.0f));
    g_cvNpcNum.SetFloat(npcs->GetFloat(100.0f));
}

void VideoOptionsPage::ApplyViewRanges() {
    ApplyLevel(viewLevel_);
}

void VideoOptionsPage::ApplyFlyViewRange(int level) {
    ApplyLevel(level);
}

void VideoOptionsPage::RevertFlyViewRange() {
    ApplyLevel(viewLevel_);
}
