// The effects page of the options' video tab ("DlgSystOpt_Video_Effect.xml"): a quality preset with five
// detail bars, shadows, light map, scene detail, water and reflection, kept in the system profile under
// plain keys and, with "Def" before them, as the defaults; applied through console lines and variables,
// the effect managers and the server's model draw level. It also holds the view ranges while flying.
#pragma once

#include <cstdint>

#include "hudlib/HUDPanel.h"

class CHUDCheckBox;
class CHUDEventArgs;
class CHUDProgressBar;

class PanelSystOptVideoEffect : public CHUDPanel {
public:
    static constexpr int kCustomPreset = 3;
    static constexpr std::uint32_t kModelLevelClass = 255; // engine message: the model draw level

    // Becomes the module-wide page.
    explicit PanelSystOptVideoEffect(CHUDWindow* parent);
    ~PanelSystOptVideoEffect() override;
    PanelSystOptVideoEffect(const PanelSystOptVideoEffect&) = delete;
    PanelSystOptVideoEffect& operator=(const PanelSystOptVideoEffect&) = delete;

    bool OnLayoutLoaded() override;

    // The plain or "Def" keys into the controls; an absent key leaves its control. False without the
    // profile.
    bool Load(bool defaults);
    // The controls into the plain or "Def" keys; the profile is saved.
    bool Save(bool defaults);
    void Apply();
    // A stored texture detail, model draw level or light map differs from the controls (or is absent).
    bool NeedsRestart() const;
    // Far distance and fog of the level (0 low, 1 middle, other high); nothing while flying.
    void ApplyViewRange(int level);
    void ApplyFlyViewRange(int level);
    // Back to the stored "ViewRange" (1 when absent).
    void RevertFlyViewRange();

    // The preset bar released at a value, as the player does it.
    void OnPresetReleased(int value);
    int GetPreset() const { return preset_; }
    bool IsFlying() const { return flying_; }

    CHUDProgressBar* GetPresetBar() const { return m_pPbr; }
    CHUDProgressBar* GetFxDetailBar() const { return m_pPbrFxDetall; }
    CHUDProgressBar* GetFxRangeBar() const { return m_pPbrFxRange; }
    CHUDProgressBar* GetTexDetailBar() const { return m_pPbrTexDetall; }
    CHUDProgressBar* GetViewRangeBar() const { return m_pPbrViewRange; }
    CHUDProgressBar* GetDrawModelsBar() const { return m_pPbrDrawModels; }
    CHUDCheckBox* GetShadowBox() const { return m_pChkShadowChar; }
    CHUDCheckBox* GetLightMapBox() const { return m_pChkLightMap; }
    CHUDCheckBox* GetSceneDetailBox() const { return m_pChkOthersSceneDetail; }
    CHUDCheckBox* GetWaterBox() const { return m_pChkWater; }
    CHUDCheckBox* GetReflectionBox() const { return m_pChkReflection; }

private:
    int ShadowCode() const;
    int OtherBits() const;
    void SetShadowCode(int code);
    void SetOtherBits(int bits);
    void OnPresetBar(CHUDEventArgs*);
    void OnDetailBar(CHUDEventArgs*);
    void OnBoxChanged(CHUDEventArgs*);
    void OnWaterChanged(CHUDEventArgs*);

    CHUDProgressBar* m_pPbr = nullptr;
    CHUDProgressBar* m_pPbrFxDetall = nullptr;
    CHUDProgressBar* m_pPbrFxRange = nullptr;
    CHUDProgressBar* m_pPbrTexDetall = nullptr;
    CHUDProgressBar* m_pPbrViewRange = nullptr;
    CHUDProgressBar* m_pPbrDrawModels = nullptr;
    CHUDCheckBox* m_pChkShadowChar = nullptr;
    CHUDCheckBox* m_pChkShadowOtherplayers = nullptr;
    CHUDCheckBox* m_pChkShadowNPC = nullptr;
    CHUDCheckBox* m_pChkLightMap = nullptr;
    CHUDCheckBox* m_pChkOthersSceneDetail = nullptr;
    CHUDCheckBox* m_pChkWater = nullptr;
    CHUDCheckBox* m_pChkReflection = nullptr;
    int preset_ = 2;
    bool flying_ = false;
};

// Null while the page does not exist.
extern PanelSystOptVideoEffect* g_pPanelSystOptVideoEffect;
