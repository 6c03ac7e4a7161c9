/*
 * Sets the console variable through the engine client; without one nothing happens.
 */
#include "scene/SetSoundEnable.h"

#include "shell/EngineInterfaces.h"

void SetSoundEnable(bool on) {
    if (g_pLTClient) g_pLTClient->ExecuteConsoleLine(on ? "SoundEnable 1" : "SoundEnable 0");
}
