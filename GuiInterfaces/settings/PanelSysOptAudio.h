// The audio tab of the options dialog ("DlgSystOpt_Audio.xml"): the voice page and the page defaults
// button.
#pragma once

#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDEventArgs;
class PanelSysOptAudioVoice;

class PanelSysOptAudio : public CHUDPanel {
public:
    explicit PanelSysOptAudio(CHUDWindow* parent);
    ~PanelSysOptAudio() override;
    PanelSysOptAudio(const PanelSysOptAudio&) = delete;
    PanelSysOptAudio& operator=(const PanelSysOptAudio&) = delete;

    bool OnLayoutCreate() override;
    bool OnLayoutLoaded() override;

    // Asks first; on Yes the voice page loads its defaults and applies them.
    void RestorePageDefaults();

    PanelSysOptAudioVoice* GetVoicePage() const { return voice_; }
    CHUDButton* GetDefaultButton() const { return m_pBtnDefault; }

private:
    void OnDefault(CHUDEventArgs*);

    PanelSysOptAudioVoice* voice_ = nullptr;
    CHUDButton* m_pBtnDefault = nullptr;
};
