// The rank reward page ("DlgRankReward.xml"): an NPC's rich-text page whose links name the rankings'
// rewards; clicking a link asks the server for that reward. The NPC talk hands it its pages.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class GuiStringEvent;
class RichDocument;

class DlgRankReward : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgRewardSelect = 514; // INLMSG_C2D_RANK_REWARD_SELECT
    static constexpr std::uint32_t kSelectKind = 1;

    // Becomes the module-wide instance.
    DlgRankReward();
    ~DlgRankReward() override;
    DlgRankReward(const DlgRankReward&) = delete;
    DlgRankReward& operator=(const DlgRankReward&) = delete;

    int OnInitDialog() override;

    // Replaces the page with the markup (UTF-8 rich text) and shows the dialog.
    void ShowPage(const std::string& markup);
    // Asks the server for the reward the link names; the dialog stays open.
    void OnLink(GuiStringEvent* args);

    RichDocument* GetPage() const { return m_ui.m_pRbl; }

private:
    void OnHideClick(CHUDEventArgs*);

    struct Controls {
        CHUDButton* m_pBtnReturn = nullptr;
        RichDocument* m_pRbl = nullptr;
        CHUDButton* m_pBtnHelp = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
    } m_ui;
};

// Null while the dialog does not exist.
extern DlgRankReward* g_pDlgRankReward;
