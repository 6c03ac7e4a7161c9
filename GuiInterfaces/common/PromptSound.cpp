/*
 * Hands a sound id to the sound-sample manager, if one exists.
 */
#include "GuiInterfaces/common/PromptSound.h"

#include "scene/ZorSoundSampleMgr.h"

void PlayPromptSound(std::int32_t soundId) {
    if (ZorSoundSampleMgr* sounds = ZorSoundSampleMgr::Instance()) sounds->PlaySound(soundId, 0, -1, 0);
}
