// The options window of the world screen ("DlgSystOpt.xml"): the video, audio and game tabs, and the
// buttons that apply, accept, cancel and reset them all.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDRadioButton;
class PanelSysOptAudio;
class PanelSysOptGame;
class PanelSystOptVideo;

namespace engine {
class MessageReader;
}

class DlgSystOpt : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgPlayerLogout = 4; // INLMSG_S2C_PLAYER_LOGOUT

    // Becomes the module-wide instance.
    DlgSystOpt();
    ~DlgSystOpt() override;
    DlgSystOpt(const DlgSystOpt&) = delete;
    DlgSystOpt& operator=(const DlgSystOpt&) = delete;

    // Shown or hidden, the pages drop what was not applied and the video tab comes first.
    void Show(int flag) override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnCreate() override;
    int OnInitDialog() override;

    // Saves and applies every tab, with a notice first when a change takes effect only at the next start.
    // A profile that could not be saved is told once (UIProfile::SaveRound).
    void Apply();
    // Asks first; on Yes every page takes its defaults (the audio page applies them at once).
    void RestoreDefaults();
    // The guide box cleared, "ShowGuide" 0 saved, guide labels off (a guide label's "do not show again").
    void TurnOffGuidePrompts();
    void SwitchPage();

    PanelSystOptVideo* GetVideoFrame() const { return video_; }
    PanelSysOptAudio* GetAudioFrame() const { return audio_; }
    PanelSysOptGame* GetGameFrame() const { return game_; }
    CHUDRadioButton* GetVideoRadio() const { return m_pRadVideo; }
    CHUDRadioButton* GetAudioRadio() const { return m_pRadAudio; }
    CHUDRadioButton* GetGameRadio() const { return m_pRadGame; }
    CHUDButton* GetDefaultsButton() const { return m_pBtn; }
    CHUDButton* GetOkButton() const { return m_pBtn1; }
    CHUDButton* GetCancelButton() const { return m_pBtn2; }
    CHUDButton* GetApplyButton() const { return m_pBtn3; }

private:
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    void ReloadPages();
    void OnSwitch(CHUDEventArgs*);
    void OnHelp(CHUDEventArgs*);
    void OnClose(CHUDEventArgs*);
    void OnDefaults(CHUDEventArgs*);
    void OnOk(CHUDEventArgs*);
    void OnApply(CHUDEventArgs*);

    CHUDRadioButton* m_pRadVideo = nullptr;
    CHUDRadioButton* m_pRadAudio = nullptr;
    CHUDRadioButton* m_pRadGame = nullptr;
    CHUDRadioButton* m_pRadButton = nullptr;
    CHUDButton* m_pBtnHelp = nullptr;
    CHUDButton* m_pBtnClose = nullptr;
    CHUDButton* m_pBtn = nullptr;
    CHUDButton* m_pBtn1 = nullptr;
    CHUDButton* m_pBtn2 = nullptr;
    CHUDButton* m_pBtn3 = nullptr;
    PanelSystOptVideo* video_ = nullptr;
    PanelSysOptAudio* audio_ = nullptr;
    PanelSysOptGame* game_ = nullptr;
};

// Null while the dialog does not exist.
extern DlgSystOpt* g_pDlgSystOpt;

// The game pages after login: head-label and other pages from the current record, the social page from
// the defaults record and then the current one.
void RefreshGameOptionPages();
