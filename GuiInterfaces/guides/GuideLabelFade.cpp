/*
 * Turns elapsed seconds into an alpha for a label dialog and its children, and plays the label's
 * sound.
 */
#include "GuiInterfaces/guides/GuideLabelFade.h"

#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/GuideLabelTemplate.h"
#include "hudlib/HUDDialog.h"
#include "engine/ILTClient.h"
#include "scene/ZorSoundSampleMgr.h"
#include "services/system/ClockHelpers.h"
#include "shell/EngineInterfaces.h"

double GuideLabelFadeClock() {
    // The engine's clock, which also runs the other animations; the system clock before there is an engine.
    return g_pLTClient ? static_cast<double>(g_pLTClient->GetEngineTime()) : GetTimeSeconds();
}

int GuideLabelFadeAlpha(double elapsed) {
    // The 10 second test comes before the cast, so a huge time cannot overflow the int. At 1 s
    // gone is 160 and alpha 95; at 1.6 s gone is 256 and alpha -1, clamped to 0. A negative time
    // would give more than 255 and is clamped too.
    const int gone = elapsed > 10.0 ? 255 : static_cast<int>(elapsed * 160.0);
    const int alpha = 255 - gone;
    return alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
}

bool ApplyGuideLabelFade(CHUDDialog* dialog, double elapsed) {
    const int alpha = GuideLabelFadeAlpha(elapsed);
    for (CHUDWindow* child : dialog->GetChildren()) child->SetAlpha(alpha);
    dialog->SetAlpha(alpha);
    if (alpha >= 1) return true;
    dialog->Show(0);
    return false;
}

void PlayGuideLabelSound(int labelId) {
    if (labelId == 0 || !g_pDataTemplate) return;
    const GuideLabelTemplate* label = g_pDataTemplate->GetGuideLabelTemplate(labelId);
    ZorSoundSampleMgr* sounds = ZorSoundSampleMgr::Instance();
    if (!label || label->soundId == 0 || !sounds) return;
    sounds->ReleaseCurrent();
    sounds->PlaySound(label->soundId, 0, -1, 0);
}
