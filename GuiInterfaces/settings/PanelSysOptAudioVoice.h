// The controls of the options' audio tab ("DlgSystOpt_Audio_Voice.xml"): music, scene, spell and
// interface volume bars and the sound switch, kept in the system profile under plain keys and, with "Def"
// before them, as the defaults; applied to the music, the engine's sound manager, the spell-sound console
// line and the interface sounds.
#pragma once

#include "hudlib/HUDPanel.h"

class CHUDCheckBox;
class CHUDEventArgs;
class CHUDProgressBar;

class PanelSysOptAudioVoice : public CHUDPanel {
public:
    static constexpr int kStartVolume = 80;

    // Becomes the module-wide page.
    explicit PanelSysOptAudioVoice(CHUDWindow* parent);
    ~PanelSysOptAudioVoice() override;
    PanelSysOptAudioVoice(const PanelSysOptAudioVoice&) = delete;
    PanelSysOptAudioVoice& operator=(const PanelSysOptAudioVoice&) = delete;

    bool OnLayoutLoaded() override;

    // The plain or "Def" keys into the controls; an absent key leaves its control. False without the
    // profile or a control.
    bool Load(bool defaults);
    // The five values into the plain or "Def" keys; the profile is saved.
    bool Save(bool defaults);
    void Apply();

    CHUDProgressBar* GetMusicBar() const { return m_pPbrSceneMusic; }
    CHUDProgressBar* GetSceneBar() const { return m_pPbrSceneEffect; }
    CHUDProgressBar* GetSpellBar() const { return m_pPbrSpellEffect; }
    CHUDProgressBar* GetInterfaceBar() const { return m_pPbrUIEffect; }
    CHUDCheckBox* GetSoundBox() const { return m_pChkTurnOn; }

private:
    bool HasControls() const;
    bool IsOn() const;
    void ApplyMusic() const;
    void ApplyScene() const;
    void ApplySpell() const;
    void ApplyInterface() const;
    void OnMusicDrag(CHUDEventArgs*);
    void OnSceneDrag(CHUDEventArgs*);
    void OnSpellDrag(CHUDEventArgs*);
    void OnInterfaceDrag(CHUDEventArgs*);
    void OnTurnOn(CHUDEventArgs*);

    CHUDProgressBar* m_pPbrSceneMusic = nullptr;
    CHUDProgressBar* m_pPbrSceneEffect = nullptr;
    CHUDProgressBar* m_pPbrSpellEffect = nullptr;
    CHUDProgressBar* m_pPbrUIEffect = nullptr;
    CHUDCheckBox* m_pChkTurnOn = nullptr;
};

// Null while the page does not exist.
extern PanelSysOptAudioVoice* g_pPanelSysOptAudioVoice;
