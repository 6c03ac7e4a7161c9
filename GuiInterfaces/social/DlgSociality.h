// The sociality window ("DlgSocial.xml"), toggled by the hotkey O: one page per relation area, shown by a
// row of radio buttons. The titles page and the PvP contest page live here.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDPanel;
class CHUDRadioButton;
class PanelPVPContestInfo;

namespace engine {
class MessageReader;
}

class DlgSociality : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgPlayerLogout = 4; // INLMSG_S2C_PLAYER_LOGOUT

    // Becomes the module-wide instance.
    DlgSociality();
    ~DlgSociality() override;
    DlgSociality(const DlgSociality&) = delete;
    DlgSociality& operator=(const DlgSociality&) = delete;

    int OnCreate() override;
    int OnInitDialog() override;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Every page is shown exactly when its radio button is selected.
    void SwitchTab();

    CHUDPanel* GetTitlePage() const { return titlePage_; }
    PanelPVPContestInfo* GetPVPContestPage() const { return pvpPage_; }
    CHUDRadioButton* GetTitleRadio() const { return m_pRadTitleReplace; }
    CHUDRadioButton* GetPVPContestRadio() const { return m_pRadPVPContest; }

private:
    void OnSwitch(CHUDEventArgs*);
    void OnHelp(CHUDEventArgs*);
    void OnClose(CHUDEventArgs*);

    CHUDPanel* titlePage_ = nullptr;
    PanelPVPContestInfo* pvpPage_ = nullptr;
    CHUDButton* m_pBtnHelp = nullptr;
    CHUDButton* m_pBtnClose = nullptr;
    CHUDRadioButton* m_pRadPVPContest = nullptr;
    CHUDRadioButton* m_pRadTitleReplace = nullptr;
};

// Null while the dialog does not exist.
extern DlgSociality* g_pDlgSociality;
