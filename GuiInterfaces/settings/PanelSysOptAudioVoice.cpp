/*
 * Keeps four volume bars and a sound switch in step with the system profile and with the sound
 * systems they drive. Values move in two separate steps: Load and Save carry them between profile
 * keys and controls, while Apply and the drag handlers push what the controls show to the sound
 * code. The drag handlers apply a new volume without saving it, whereas the switch handler does
 * both. The controls must be bound by OnLayoutLoaded first; until then Load and Save return false
 * and Apply does nothing.
 */
#include "GuiInterfaces/settings/PanelSysOptAudioVoice.h"

#include <iterator>

#include "GuiInterfaces/common/DialogControl.h"
#include "engine/ILTClient.h"
#include "engine/ILTClientSoundMgr.h"
#include "game/screens/UIProfiles.h"
#include "game/settings/SystemSettings.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDProgressBar.h"
#include "platform/Format.h"
#include "scene/CAudioManager.h"
#include "scene/SetSoundEnable.h"
#include "scene/ZorSoundSampleMgr.h"
#include "shell/EngineInterfaces.h"

PanelSysOptAudioVoice* g_pPanelSysOptAudioVoice = nullptr;

namespace {

constexpr const char* kPanelSysOptAudioVoiceLogFile = "GuiInterfaces\\PanelSysOptAudioVoice";
// These names must match the ones spelled out in Load and Save, or the first-run test would look
// at different keys than those written.
constexpr const char* kKeys[] = {"SceneMusic", "SceneSound", "SpellSound", "UISound", "SoundTurnOn"};

// A missing bar reads as volume 0.
int Value(const CHUDProgressBar* bar) {
    return bar ? bar->GetCursorProgess() : 0;
}

} // namespace

PanelSysOptAudioVoice::PanelSysOptAudioVoice(CHUDWindow* parent) : CHUDPanel(parent) {
    g_pPanelSysOptAudioVoice = this;
}

PanelSysOptAudioVoice::~PanelSysOptAudioVoice() {
    // Cleared only if it still points here, so a newer page that has taken over the pointer stays
    // registered.
    if (g_pPanelSysOptAudioVoice == this) g_pPanelSysOptAudioVoice = nullptr;
}

bool PanelSysOptAudioVoice::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDProgressBar, m_pPbrSceneMusic, "DlgSystOpt_Audio_Voice_PbrSceneMusic", kPanelSysOptAudioVoiceLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDProgressBar, m_pPbrSceneEffect, "DlgSystOpt_Audio_Voice_PbrSceneEffect", kPanelSysOptAudioVoiceLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDProgressBar, m_pPbrSpellEffect, "DlgSystOpt_Audio_Voice_PbrSpellEffect", kPanelSysOptAudioVoiceLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDProgressBar, m_pPbrUIEffect, "DlgSystOpt_Audio_Voice_PbrUIEffect", kPanelSysOptAudioVoiceLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_pChkTurnOn, "DlgSystOpt_Audio_Voice_ChkTurnOn", kPanelSysOptAudioVoiceLogFile);
    for (CHUDProgressBar* bar : {m_pPbrSceneMusic, m_pPbrSceneEffect, m_pPbrSpellEffect, m_pPbrUIEffect}) {
        bar->SetCursorRange(0, 100, 1);
        bar->SetCursorProgess(kStartVolume);
    }
    m_pPbrSpellEffect->SetDraggable(0);
    // Lasts until the next Apply, which sets the enabled state of all four bars from the switch.
    m_pPbrUIEffect->Enable(0);
    m_pChkTurnOn->SetCheck(1);
    m_pPbrSceneMusic->BindNativeEvent(this, HUDEvent::DragCursor, &PanelSysOptAudioVoice::OnMusicDrag);
    m_pPbrSceneEffect->BindNativeEvent(this, HUDEvent::DragCursor, &PanelSysOptAudioVoice::OnSceneDrag);
    m_pPbrSpellEffect->BindNativeEvent(this, HUDEvent::DragCursor, &PanelSysOptAudioVoice::OnSpellDrag);
    m_pPbrUIEffect->BindNativeEvent(this, HUDEvent::DragCursor, &PanelSysOptAudioVoice::OnInterfaceDrag);
    m_pChkTurnOn->BindNativeEvent(this, HUDEvent::Checked, &PanelSysOptAudioVoice::OnTurnOn);

    // A first run keeps the start values as the defaults and as the stored choice.
    if (SystemSettings::AnyDefaultMissing(kKeys, int(std::size(kKeys)))) {
        // One missing default is enough to write all ten keys: with kStartVolume at 80, the "Def"
        // and the plain volume keys all take the bars' start value, and both switch keys take 1.
        Save(true);
        Save(false);
    }
    // Fills the controls from the plain keys; no Apply follows here, so the sound systems are not
    // set by this call.
    Load(false);
    return true;
}

// All five or nothing: Load, Save and Apply use the controls without further null checks once this
// holds.
bool PanelSysOptAudioVoice::HasControls() const {
    return m_pPbrSceneMusic && m_pPbrSceneEffect && m_pPbrSpellEffect && m_pPbrUIEffect && m_pChkTurnOn;
}

bool PanelSysOptAudioVoice::IsOn() const {
    return m_pChkTurnOn && m_pChkTurnOn->GetCheck() != 0;
}

bool PanelSysOptAudioVoice::Load(bool defaults) {
    if (!g_ProfileSystem || !g_ProfileSystem->IsLoaded() || !HasControls()) return false;
    const std::pair<const char*, CHUDProgressBar*> bars[] = {{"SceneMusic", m_pPbrSceneMusic},
                                                             {"SceneSound", m_pPbrSceneEffect},
                                                             {"SpellSound", m_pPbrSpellEffect},
                                                             {"UISound", m_pPbrUIEffect}};
    // Shared by all the lookups, but read only after a GetSetting that succeeded, so one key's
    // value never lands in another key's control.
    int value = 0;
    for (const auto& bar : bars)
        if (g_ProfileSystem->GetSetting(SystemSettings::Key(bar.first, defaults).c_str(), value))
            bar.second->SetCursorProgess(value);
    if (g_ProfileSystem->GetSetting(SystemSettings::Key("SoundTurnOn", defaults).c_str(), value))
        m_pChkTurnOn->SetCheck(value ? 1 : 0);
    return true;
}

bool PanelSysOptAudioVoice::Save(bool defaults) {
    if (!g_ProfileSystem || !HasControls()) return false;
    const std::pair<const char*, int> values[] = {{"SceneMusic", Value(m_pPbrSceneMusic)},
                                                  {"SceneSound", Value(m_pPbrSceneEffect)},
                                                  {"SpellSound", Value(m_pPbrSpellEffect)},
                                                  {"UISound", Value(m_pPbrUIEffect)},
                                                  {"SoundTurnOn", IsOn() ? 1 : 0}};
    // All five values are set before the single profile save below, whose result is returned.
    for (const auto& v : values) g_ProfileSystem->SetSetting(SystemSettings::Key(v.first, defaults).c_str(), v.second);
    return g_ProfileSystem->Save();
}

void PanelSysOptAudioVoice::ApplyMusic() const {
    CAudioManager::Instance().SetVolumePercent(static_cast<float>(Value(m_pPbrSceneMusic)));
}

void PanelSysOptAudioVoice::ApplyScene() const {
    if (!g_pLTClientSoundMgr) return;
    // The bar's 0 to 100 goes into the master volume, while classes 1 and 2 get the fixed factor
    // 1.0. ApplyVolume comes last, once all three are set.
    g_pLTClientSoundMgr->ChangeMasterVolume(static_cast<float>(Value(m_pPbrSceneEffect)));
    g_pLTClientSoundMgr->SetClassVolume(1, 1.0f, 0);
    g_pLTClientSoundMgr->SetClassVolume(2, 1.0f, 0);
    g_pLTClientSoundMgr->ApplyVolume();
}

void PanelSysOptAudioVoice::ApplySpell() const {
    // A bar at 80 sends the console line "SkillVolume 80".
    if (g_pLTClient)
        g_pLTClient->ExecuteConsoleLine(platform::FormatNarrow("SkillVolume %d", Value(m_pPbrSpellEffect)).c_str());
}

void PanelSysOptAudioVoice::ApplyInterface() const {
    if (ZorSoundSampleMgr* samples = ZorSoundSampleMgr::Instance()) samples->SetDefaultVolume(Value(m_pPbrUIEffect));
}

void PanelSysOptAudioVoice::Apply() {
    if (!HasControls()) return;
    const bool on = IsOn();
    for (CHUDProgressBar* bar : {m_pPbrSceneMusic, m_pPbrSceneEffect, m_pPbrSpellEffect, m_pPbrUIEffect})
        bar->Enable(on ? 1 : 0);
    CAudioManager::Instance().SetEnabled(on);
    SetSoundEnable(on);
    // Switched off, the bars are already disabled and the volumes stay as they were. Switched on,
    // all four are sent again, because the drag handlers ignore changes while the switch is off.
    if (!on) return;
    ApplyMusic();
    ApplyScene();
    ApplySpell();
    ApplyInterface();
}

void PanelSysOptAudioVoice::OnMusicDrag(CHUDEventArgs*) {
    if (IsOn()) ApplyMusic();
}

void PanelSysOptAudioVoice::OnSceneDrag(CHUDEventArgs*) {
    if (IsOn()) ApplyScene();
}

void PanelSysOptAudioVoice::OnSpellDrag(CHUDEventArgs*) {
    if (IsOn()) ApplySpell();
}

void PanelSysOptAudioVoice::OnInterfaceDrag(CHUDEventArgs*) {
    if (IsOn()) ApplyInterface();
}

void PanelSysOptAudioVoice::OnTurnOn(CHUDEventArgs*) {
    // Save writes all five values, so toggling the switch also stores bar positions that had been
    // dragged but not yet saved.
    Apply();
    Save(false);
}
