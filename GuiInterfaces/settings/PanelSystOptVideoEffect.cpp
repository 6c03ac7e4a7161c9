/*
 * Runs the graphics effects page, where one preset bar drives five detail bars and a set of check
 * boxes. Choosing a preset fills the other controls, and changing one of those by hand moves the
 * preset bar to the custom position. Load and Save exchange the controls with the system profile,
 * and Apply pushes them to the engine console, the effect managers, the console variables and the
 * server. The view range has a path of its own, because flying overrides it until it is reverted.
 */
#include "GuiInterfaces/settings/PanelSystOptVideoEffect.h"

#include <iterator>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/settings/OptionPageHelpers.h"
#include "datalayer/CMiscSpec.h"
#include "datalayer/GameData.h"
#include "engine/ILTClient.h"
#include "engine/VertexElement.h"
#include "game/screens/UIProfiles.h"
#include "game/settings/SystemSettings.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDProgressBar.h"
#include "scene/CClientFXMgr.h"
#include "scene/EffectShaderMgr.h"
#include "scene/SFXMgr.h"
#include "shell/ConsoleVariables.h"
#include "shell/EngineInterfaces.h"
#include "shell/ShellMessages.h"

PanelSystOptVideoEffect* g_pPanelSystOptVideoEffect = nullptr;

namespace {

using optionpages::Checked;
using optionpages::Stored;

constexpr const char* kPanelSystOptVideoEffectLogFile = "GuiInterfaces\\PanelSystOptVideoEffect";
// The same eight keys that Save writes; a key added to one list needs adding to the other, or the
// first-run test and the stored defaults drift apart.
constexpr const char* kKeys[] = {"PbrAll",    "FxDetail",  "FxRange",      "TexDetail",
                                 "ViewRange", "DrawModel", "VidEfcShadow", "VidEfcOther"};
// Bits of the "VidEfcShadow" value. ShadowCode can only produce 0, 1, 8 or 9 from them.
constexpr int kShadowChar = 1;
constexpr int kShadowLightMap = 8;
// Bits of the "VidEfcOther" value, from 0 with all three boxes clear to 7 with all ticked.
constexpr int kOtherSceneDetail = 1;
constexpr int kOtherWater = 2;
constexpr int kOtherReflection = 4;

// Without an engine client the line is dropped silently, so callers need no test of their own.
void Console(const char* line) {
    if (g_pLTClient) g_pLTClient->ExecuteConsoleLine(line);
}

void SetupBar(CHUDProgressBar* bar, int maximum, int position) {
    bar->SetCursorRange(0, maximum, 1);
    bar->SetCursorProgess(position);
}

int Value(const CHUDProgressBar* bar) {
    return bar ? bar->GetCursorProgess() : 0;
}

} // namespace

PanelSystOptVideoEffect::PanelSystOptVideoEffect(CHUDWindow* parent) : CHUDPanel(parent) {
    g_pPanelSystOptVideoEffect = this;
}

PanelSystOptVideoEffect::~PanelSystOptVideoEffect() {
    if (g_pPanelSystOptVideoEffect == this) g_pPanelSystOptVideoEffect = nullptr;
}

bool PanelSystOptVideoEffect::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDProgressBar, m_pPbr, "DlgSystOpt_Video_Effect_Pbr", kPanelSystOptVideoEffectLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDProgressBar, m_pPbrFxDetall, "DlgSystOpt_Video_Effect_PbrFxDetall", kPanelSystOptVideoEffectLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDProgressBar, m_pPbrFxRange, "DlgSystOpt_Video_Effect_PbrFxRange", kPanelSystOptVideoEffectLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDProgressBar, m_pPbrTexDetall, "DlgSystOpt_Video_Effect_PbrTexDetall", kPanelSystOptVideoEffectLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDProgressBar, m_pPbrViewRange, "DlgSystOpt_Video_Effect_PbrViewRange", kPanelSystOptVideoEffectLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDProgressBar, m_pPbrDrawModels, "DlgSystOpt_Video_Effect_PbrDrawModels", kPanelSystOptVideoEffectLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_pChkShadowChar, "DlgSystOpt_Video_Effect_ChkShadowChar", kPanelSystOptVideoEffectLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_pChkShadowOtherplayers, "DlgSystOpt_Video_Effect_ChkShadowOtherplayers",
                           kPanelSystOptVideoEffectLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_pChkShadowNPC, "DlgSystOpt_Video_Effect_ChkShadowNPC", kPanelSystOptVideoEffectLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_pChkLightMap, "DlgSystOpt_Video_Effect_ChkLightMap", kPanelSystOptVideoEffectLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_pChkOthersSceneDetail, "DlgSystOpt_Video_Effect_ChkOthersSceneDetail",
                           kPanelSystOptVideoEffectLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_pChkWater, "DlgSystOpt_Video_Effect_ChkWater", kPanelSystOptVideoEffectLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_pChkReflection, "DlgSystOpt_Video_Effect_ChkReflection", kPanelSystOptVideoEffectLogFile);

    // The preset bar reaches up to kCustomPreset, while the detail bars below stop at 2. The extra
    // position marks a mixture that matches no preset.
    SetupBar(m_pPbr, kCustomPreset, 2);
    for (CHUDProgressBar* bar : {m_pPbrFxDetall, m_pPbrFxRange, m_pPbrTexDetall, m_pPbrViewRange, m_pPbrDrawModels})
        SetupBar(bar, 2, 2);
    preset_ = 2;
    m_pChkShadowChar->SetCheck(1);
    m_pChkShadowOtherplayers->SetCheck(0);
    m_pChkShadowOtherplayers->Enable(0);
    m_pChkShadowNPC->SetCheck(0);
    m_pChkShadowNPC->Enable(0);
    m_pChkLightMap->SetCheck(0);
    m_pChkOthersSceneDetail->SetCheck(0);
    m_pChkWater->SetCheck(1);
    m_pChkReflection->SetCheck(1);

    // Bars report when the mouse button is released, so dragging through positions in between does
    // not overwrite the other controls.
    m_pPbr->BindNativeEvent(this, HUDEvent::LeftReleased, &PanelSystOptVideoEffect::OnPresetBar);
    for (CHUDProgressBar* bar : {m_pPbrFxDetall, m_pPbrFxRange, m_pPbrTexDetall, m_pPbrViewRange, m_pPbrDrawModels})
        bar->BindNativeEvent(this, HUDEvent::LeftReleased, &PanelSystOptVideoEffect::OnDetailBar);
    for (CHUDCheckBox* box : {m_pChkShadowChar, m_pChkShadowOtherplayers, m_pChkShadowNPC, m_pChkLightMap,
                              m_pChkOthersSceneDetail, m_pChkReflection})
        box->BindNativeEvent(this, HUDEvent::Checked, &PanelSystOptVideoEffect::OnBoxChanged);
    m_pChkWater->BindNativeEvent(this, HUDEvent::Checked, &PanelSystOptVideoEffect::OnWaterChanged);

    // A first run keeps the controls' values as the defaults and as the stored choice.
    if (SystemSettings::AnyDefaultMissing(kKeys, int(std::size(kKeys)))) {
        Save(true);
        Save(false);
    }
    // Runs on each opening; after a first run it simply reads back what was just saved.
    Load(false);
    return true;
}

int PanelSystOptVideoEffect::ShadowCode() const {
    return (Checked(m_pChkShadowChar) ? kShadowChar : 0) | (Checked(m_pChkLightMap) ? kShadowLightMap : 0);
}

int PanelSystOptVideoEffect::OtherBits() const {
    return (Checked(m_pChkOthersSceneDetail) ? kOtherSceneDetail : 0) | (Checked(m_pChkWater) ? kOtherWater : 0) |
           (Checked(m_pChkReflection) ? kOtherReflection : 0);
}

// The reverse of ShadowCode. Other bits are ignored and are lost at the next Save: a stored 11
// ticks both boxes and is written back as 9.
void PanelSystOptVideoEffect::SetShadowCode(int code) {
    m_pChkShadowChar->SetCheck((code & kShadowChar) ? 1 : 0);
    m_pChkLightMap->SetCheck((code & kShadowLightMap) ? 1 : 0);
}

// The reverse of OtherBits: 6 ticks water and reflection and clears scene detail.
void PanelSystOptVideoEffect::SetOtherBits(int bits) {
    m_pChkOthersSceneDetail->SetCheck((bits & kOtherSceneDetail) ? 1 : 0);
    m_pChkWater->SetCheck((bits & kOtherWater) ? 1 : 0);
    m_pChkReflection->SetCheck((bits & kOtherReflection) ? 1 : 0);
}

// A key that is absent leaves its control as it stands. Only the controls change, so the game
// follows after a separate Apply.
bool PanelSystOptVideoEffect::Load(bool defaults) {
    if (!g_ProfileSystem || !g_ProfileSystem->IsLoaded() || !m_pPbr) return false;
    int value = 0;
    if (Stored(SystemSettings::Key("PbrAll", defaults).c_str(), value)) {
        m_pPbr->SetCursorProgess(value);
        // Read back from the bar instead of taken from the profile, so preset_ holds the position
        // the bar really has.
        preset_ = m_pPbr->GetCursorProgess();
    }
    const std::pair<const char*, CHUDProgressBar*> bars[] = {{"FxDetail", m_pPbrFxDetall},
                                                             {"FxRange", m_pPbrFxRange},
                                                             {"TexDetail", m_pPbrTexDetall},
                                                             {"ViewRange", m_pPbrViewRange},
                                                             {"DrawModel", m_pPbrDrawModels}};
    for (const auto& bar : bars)
        if (Stored(SystemSettings::Key(bar.first, defaults).c_str(), value)) bar.second->SetCursorProgess(value);
    if (Stored(SystemSettings::Key("VidEfcShadow", defaults).c_str(), value)) SetShadowCode(value);
    if (Stored(SystemSettings::Key("VidEfcOther", defaults).c_str(), value)) SetOtherBits(value);
    return true;
}

// The preset is stored beside the individual values, not in place of them. Load can thus restore a
// custom mixture exactly, without running the preset logic.
bool PanelSystOptVideoEffect::Save(bool defaults) {
    if (!g_ProfileSystem || !m_pPbr) return false;
    const std::pair<const char*, int> values[] = {
        {"PbrAll", Value(m_pPbr)},          {"FxDetail", Value(m_pPbrFxDetall)},
        {"FxRange", Value(m_pPbrFxRange)},  {"TexDetail", Value(m_pPbrTexDetall)},
        {"ViewRange", Value(m_pPbrViewRange)}, {"DrawModel", Value(m_pPbrDrawModels)},
        {"VidEfcShadow", ShadowCode()},     {"VidEfcOther", OtherBits()}};
    for (const auto& v : values) g_ProfileSystem->SetSetting(SystemSettings::Key(v.first, defaults).c_str(), v.second);
    return g_ProfileSystem->Save();
}

// Only texture detail, the model level and the light map count, and a missing key counts as a
// change. For the shadow value just the light map bit is compared: stored 8 against a current 9
// needs no restart, stored 1 against 9 does.
bool PanelSystOptVideoEffect::NeedsRestart() const {
    int value = 0;
    if (!Stored("TexDetail", value) || value != Value(m_pPbrTexDetall)) return true;
    if (!Stored("DrawModel", value) || value != Value(m_pPbrDrawModels)) return true;
    if (!Stored("VidEfcShadow", value) || ((value & kShadowLightMap) != 0) != Checked(m_pChkLightMap)) return true;
    return false;
}

// Works from the controls, not from the profile, so values not yet saved take effect too. Before
// the layout is bound it does nothing.
void PanelSystOptVideoEffect::Apply() {
    if (!m_pPbr) return;
    // Shadows and light map.
    const bool lightMap = Checked(m_pChkLightMap);
    const bool shadow = Checked(m_pChkShadowChar);
    // The four modes equal what ShadowCode returns: 9 for both boxes, 8 for the light map alone, 1
    // for the character shadow alone, 0 for neither.
    if (g_pMiscSpec) g_pMiscSpec->SetLightMapMode(lightMap ? (shadow ? 9 : 8) : (shadow ? 1 : 0));
    Console(lightMap ? "LightMap 1" : "LightMap 0");
    // Effect detail and range.
    if (g_pClientFXMgr) {
        g_pClientFXMgr->SetDetailLevel(Value(m_pPbrFxDetall));
        g_pClientFXMgr->SetDistanceLevel(Value(m_pPbrFxRange));
    }
    // Texture detail.
    Console("GroupOffset0 0");
    // Each case sends both offsets, so nothing of the previous level remains: going from level 0
    // to 2 replaces 1 and 2 with 0 and 0. Values other than 0 and 1 are treated as the highest
    // detail.
    switch (Value(m_pPbrTexDetall)) {
        case 0:
            Console("GroupOffset1 1");
            Console("GroupOffset2 2");
            break;
        case 1:
            Console("GroupOffset1 1");
            Console("GroupOffset2 1");
            break;
        default:
            Console("GroupOffset1 0");
            Console("GroupOffset2 0");
            break;
    }
    ApplyViewRange(Value(m_pPbrViewRange));
    Console(Checked(m_pChkOthersSceneDetail) ? "DrawVolumeEffects 1" : "DrawVolumeEffects 0");
    // Water reflection needs vertex shaders 1.1 and pixel shaders 2.0.
    const bool reflection = m_pChkReflection->IsEnable() && Checked(m_pChkReflection);
    std::uint32_t vertex = 0, pixel = 0;
    // No client or a failed query is treated like a card without the needed shaders, so the
    // versions are compared only when they were really filled in.
    const bool queried = g_pLTClient && g_pLTClient->QueryShaderVersions(&vertex, &pixel) == engine::LT_OK;
    if (!queried || vertex < engine::VertexShaderVersion(1, 1) || pixel < engine::PixelShaderVersion(2, 0)) {
        m_pChkWater->Enable(0);
        m_pChkReflection->Enable(0);
        Console("DrawRefect 0");
        EffectShaderMgr_Instance().SetReflectionEnabled(false);
    } else {
        if (SFXMgr* sfx = SFXMgr::Instance()) sfx->SetWaterOptions(false, reflection);
        Console(reflection ? "DrawRefect 1" : "DrawRefect 0");
        EffectShaderMgr_Instance().SetReflectionEnabled(reflection);
    }
    // Model draw level: the server's, and the numbers of players and NPCs drawn.
    const int level = Value(m_pPbrDrawModels);
    // If no message can be made the server is not told, but the local drawing numbers below are
    // still changed.
    MessageWriterHolder message = NewEngineMessage(kModelLevelClass);
    if (message) {
        message->PutBits(static_cast<std::uint32_t>(level), 32);
        SendToServer(message, 0);
    }
    // The chosen level's variable is copied into the one current number: level 1 copies
    // g_cvOtherPlayerMidNum into g_cvOtherPlayerNum, and the NPC number goes the same way. Levels
    // other than 0 and 1 use the high variables.
    const ConsoleVariable& players =
        level == 0 ? g_cvOtherPlayerLowNum : level == 1 ? g_cvOtherPlayerMidNum : g_cvOtherPlayerHighNum;
    const ConsoleVariable& npcs = level == 0 ? g_cvNpcLowNum : level == 1 ? g_cvNpcMidNum : g_cvNpcHighNum;
    g_cvOtherPlayerNum.SetFloat(players.GetFloat(0.0f));
    g_cvNpcNum.SetFloat(npcs.GetFloat(0.0f));
}

void PanelSystOptVideoEffect::ApplyViewRange(int level) {
    // While flying the flight's range stays in force: an Apply from the options still changes the
    // other effects but leaves far plane and fog alone.
    if (flying_) return;
    CHUDManager_Instance().ConsolePrint(platform::FormatNarrow("ApplyViewRange %d", level).c_str());
    float farZ = 50000.0f, fogNear = 11000.0f, fogFar = 50000.0f;
    // The far plane and both fog distances come from the same level's variables, so the fog stays
    // matched to the drawing distance. Levels other than 0 and 1 take the high set.
    if (level == 0) {
        farZ = g_cvLowFarZ.GetFloat(15000.0f);
        fogNear = g_cvLowFogNearZ.GetFloat(5000.0f);
        fogFar = g_cvLowFogFarZ.GetFloat(15000.0f);
    } else if (level == 1) {
        farZ = g_cvMidFarZ.GetFloat(30000.0f);
        fogNear = g_cvMidFogNearZ.GetFloat(5000.0f);
        fogFar = g_cvMidFogFarZ.GetFloat(30000.0f);
    } else {
        farZ = g_cvHighFarZ.GetFloat(50000.0f);
        fogNear = g_cvHighFogNearZ.GetFloat(11000.0f);
        fogFar = g_cvHighFogFarZ.GetFloat(50000.0f);
    }
    Console("FogEnable 1");
    g_cvFarZ.SetFloat(farZ);
    g_cvFogNearZ.SetFloat(fogNear);
    g_cvFogFarZ.SetFloat(fogFar);
}

// The flag is lowered just for the call, since ApplyViewRange returns at once while it is set, and
// is raised again to lock the result. A second call during flight therefore still changes the
// range.
void PanelSystOptVideoEffect::ApplyFlyViewRange(int level) {
    CHUDManager_Instance().ConsolePrint("ApplyFlyViewRange");
    flying_ = false;
    ApplyViewRange(level);
    flying_ = true;
}

void PanelSystOptVideoEffect::RevertFlyViewRange() {
    // Must be cleared before ApplyViewRange, which would otherwise return without doing anything.
    flying_ = false;
    CHUDManager_Instance().ConsolePrint("RevertFlyViewRange");
    // The level comes from the system settings, not from the bar or from a value remembered at
    // take-off, so a choice saved during the flight is the one that returns.
    ApplyViewRange(SystemSettings::GetViewRange(1));
}

// Below the custom position the value is copied to all five detail bars and the check boxes are
// set to match. The custom position leaves them as they are. Only controls change here; nothing is
// applied or saved.
void PanelSystOptVideoEffect::OnPresetReleased(int value) {
    if (!m_pPbr) return;
    if (value < kCustomPreset) {
        for (CHUDProgressBar* bar :
             {m_pPbrFxDetall, m_pPbrFxRange, m_pPbrTexDetall, m_pPbrViewRange, m_pPbrDrawModels})
            bar->SetCursorProgess(value);
        // Preset 2 gives shadow value 9 and other value 7, preset 1 gives 9 and 6, preset 0 gives
        // 0 and 6. Between 2 and 1 the boxes differ only in scene detail; going down to 0 also
        // drops the shadow and the light map, while water and reflection stay ticked.
        if (value == 2) {
            SetShadowCode(kShadowChar | kShadowLightMap);
            SetOtherBits(kOtherSceneDetail | kOtherWater | kOtherReflection);
        } else if (value == 1) {
            SetShadowCode(9);
            SetOtherBits(kOtherWater | kOtherReflection);
        } else {
            SetShadowCode(0);
            SetOtherBits(kOtherWater | kOtherReflection);
        }
    }
    preset_ = value;
}

void PanelSystOptVideoEffect::OnPresetBar(CHUDEventArgs*) {
    OnPresetReleased(Value(m_pPbr));
}

void PanelSystOptVideoEffect::OnDetailBar(CHUDEventArgs* args) {
    auto* bar = args ? dynamic_cast<CHUDProgressBar*>(args->sender) : nullptr;
    // A bar released at the preset's own position keeps the preset: with preset 1, stopping at 1
    // changes nothing and stopping at 2 turns it to custom. Bringing the bars back into line later
    // does not restore the preset. A missing or different sender is ignored.
    if (bar && bar->GetCursorProgess() != Value(m_pPbr)) {
        m_pPbr->SetCursorProgess(kCustomPreset);
        preset_ = kCustomPreset;
    }
}

// Unlike the bars, the boxes are not compared with the preset, so ticking one and unticking it
// again still leaves the bar at custom until a preset is chosen anew.
void PanelSystOptVideoEffect::OnBoxChanged(CHUDEventArgs*) {
    m_pPbr->SetCursorProgess(kCustomPreset);
    preset_ = kCustomPreset;
}

void PanelSystOptVideoEffect::OnWaterChanged(CHUDEventArgs* args) {
    OnBoxChanged(args);
    m_pChkReflection->Enable(1);
}
