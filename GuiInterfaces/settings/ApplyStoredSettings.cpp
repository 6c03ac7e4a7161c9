/*
 * Puts the options into effect, either by letting each settings panel apply its own values or by
 * pushing a fixed set of values straight into the video, sound and label systems. The fixed set is
 * used when either of the two video panels is missing, and it replaces the whole round, not just
 * the video part. Both paths act on global managers, and pointers that may be null are checked
 * before use.
 */
#include "GuiInterfaces/settings/ApplyStoredSettings.h"

#include "GuiInterfaces/settings/PanelSysOptAudioVoice.h"
#include "GuiInterfaces/settings/PanelSysOptGameHead.h"
#include "GuiInterfaces/settings/PanelSysOptGameOthers.h"
#include "GuiInterfaces/settings/PanelSysOptGameSocial.h"
#include "GuiInterfaces/settings/PanelSystOptVideoDisplay.h"
#include "GuiInterfaces/settings/PanelSystOptVideoEffect.h"
#include "datalayer/CMiscSpec.h"
#include "datalayer/GameData.h"
#include "engine/ILTClient.h"
#include "engine/ILTClientSoundMgr.h"
#include "GuiInterfaces/screens/HeadGUIMgr.h"
#include "platform/Format.h"
#include "scene/CAudioManager.h"
#include "scene/CClientFXMgr.h"
#include "scene/EffectShaderMgr.h"
#include "scene/SetSoundEnable.h"
#include "scene/ZorSoundSampleMgr.h"
#include "shell/ConsoleVariables.h"
#include "shell/EngineInterfaces.h"
#include "shell/ShellMessages.h"

namespace {

constexpr int kBuiltInModelLevel = 2;
constexpr int kBuiltInVolume = 5;

// Without an engine client the line is dropped, so callers need no check of their own.
void Console(const char* line) {
    if (g_pLTClient) g_pLTClient->ExecuteConsoleLine(line);
}

} // namespace

void ApplyStoredSettings() {
    // Both video panels are required. If one is missing the function returns after the built-in
    // values, so even panels that do exist are not applied over them.
    if (!g_pPanelSystOptVideoDisplay || !g_pPanelSystOptVideoEffect) {
        ApplyBuiltInSettings();
        return;
    }
    g_pPanelSystOptVideoDisplay->Apply();
    g_pPanelSystOptVideoEffect->Apply();
    // From here on the panels are optional: a missing one is skipped and its settings stay as they
    // are, with no built-in value put in their place.
    if (g_pPanelSysOptAudioVoice) g_pPanelSysOptAudioVoice->Apply();
    if (g_pPanelSysOptGameHead) g_pPanelSysOptGameHead->Apply();
    if (g_pPanelSysOptGameOthers) g_pPanelSysOptGameOthers->Apply();
    if (g_pPanelSysOptGameSocial) g_pPanelSysOptGameSocial->Apply();
}

void ApplyBuiltInSettings() {
    if (g_pMiscSpec) {
        g_pMiscSpec->SetDisplayFlags(1);
        g_pMiscSpec->SetShadowMode(1);
        g_pMiscSpec->SetLightMapMode(0);
    }
    Console("LightMap 0");
    if (g_pClientFXMgr) {
        g_pClientFXMgr->SetDetailLevel(1);
        g_pClientFXMgr->SetDistanceLevel(1);
    }
    Console("GroupOffset0 0");
    Console("GroupOffset1 0");
    Console("GroupOffset2 0");
    Console("FogEnable 1");
    // The fog range, 11000 to 20000, ends well inside the far plane at 50000, so distant geometry
    // is already fogged before it is clipped.
    g_cvFarZ.SetFloat(50000.0f);
    g_cvFogNearZ.SetFloat(11000.0f);
    g_cvFogFarZ.SetFloat(20000.0f);
    Console("DrawVolumeEffects 0");
    Console("DrawRefect 0");
    EffectShaderMgr_Instance().SetReflectionEnabled(false);

    // The model level is sent to the server as well as the local changes above. If no message can
    // be made, this step alone is skipped and the sound settings still follow.
    MessageWriterHolder message = NewEngineMessage(PanelSystOptVideoEffect::kModelLevelClass);
    if (message) {
        message->PutBits(kBuiltInModelLevel, 32);
        SendToServer(message, 0);
    }

    CAudioManager::Instance().SetEnabled(true);
    SetSoundEnable(true);
    CAudioManager::Instance().SetVolumePercent(20.0f);
    if (g_pLTClientSoundMgr) {
        // The same constant 5 feeds the master volume, the SkillVolume console variable and the
        // default sample volume, so changing it moves all three together. The audio manager's 20
        // percent is a separate number.
        g_pLTClientSoundMgr->ChangeMasterVolume(static_cast<float>(kBuiltInVolume));
        g_pLTClientSoundMgr->SetClassVolume(1, 1.0f, 0);
        g_pLTClientSoundMgr->SetClassVolume(2, 1.0f, 0);
        // Comes after the master and class volumes have been set, so that one call covers all
        // three changes.
        g_pLTClientSoundMgr->ApplyVolume();
    }
    Console(platform::FormatNarrow("SkillVolume %d", kBuiltInVolume).c_str());
    if (ZorSoundSampleMgr* samples = ZorSoundSampleMgr::Instance()) samples->SetDefaultVolume(kBuiltInVolume);

    // The label switches need no option panel, as they are set directly on the manager. NPC health
    // is the only one of them turned off.
    HeadGUIMgr& labels = HeadGUIMgr_Instance();
    labels.SetSwitch(1, 1);
    labels.SetSwitch(2, 1);
    labels.SetSwitch(8, 1);
    labels.SetSwitch(4, 1);
    labels.SetHPBarSwitch(1);
    labels.SetPlayerHPSwitch(1);
    labels.SetNpcHPSwitch(0);
}
