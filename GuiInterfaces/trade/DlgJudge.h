// The appraisal dialog ("DlgJudge.xml"): the server appraises an item; Retry asks for a new appraisal,
// Take for the appraised item. Shown, it enters action rule 1004 and makes both buttons usable again;
// hidden, it leaves the rule.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;

class DlgJudge : public CHUDDialog {
public:
    static constexpr std::int32_t kRule = 1004;
    static constexpr std::uint32_t kMsgRejudge = 457;  // INLMSG_ITEM_REJUDGE_REQUEST
    static constexpr std::uint32_t kMsgTakeItem = 458; // INLMSG_TAKE_JUDGE_ITEM_REQUEST

    // Becomes the module-wide instance.
    DlgJudge();
    ~DlgJudge() override;
    DlgJudge(const DlgJudge&) = delete;
    DlgJudge& operator=(const DlgJudge&) = delete;

    // Binds the controls; the dialog counts as completely loaded only when every one was found.
    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;

    // Opens the help page of the dialog's "HelpID" property; nothing without one.
    void OnHelp(CHUDEventArgs* args);

    bool IsLoadedCompletely() const { return loaded_; }
    CHUDButton* GetTakeButton() const { return m_pBtnTake; }
    CHUDButton* GetRetryButton() const { return m_pBtnRetry; }

private:
    void OnTake(CHUDEventArgs*);
    void OnRetry(CHUDEventArgs*);
    void EnableButtons(int flag);

    CHUDButton* m_pBtnTake = nullptr;
    CHUDButton* m_pBtnRetry = nullptr;
    CHUDButton* m_pBtnHelp = nullptr;
    bool loaded_ = false;
};

// Null while the dialog does not exist.
extern DlgJudge* g_pDlgJudge;
