// The appraisal dialog ("DlgJudge.xml"): the appraised item in the centre, eight candidate results on a
// ring, and a highlight that runs round the ring and stops on the result the server rolled. Retry asks
// for one new roll, Take for the result. The NPC shop's appraisal mode asks for the appraisal through
// RequestAppraisal (a confirmation of the fee first).
#pragma once

#include <cstdint>
#include <vector>

#include "datalayer/AppraisalItemRecord.h"
#include "game/trade/AppraisalWheel.h"
#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class DlgRichMessageBox;
class HUDSlot;

namespace engine {
class MessageReader;
}

class DlgJudge : public CHUDDialog {
public:
    static constexpr std::int32_t kRule = 1004;
    static constexpr int kRingSlots = 8;
    static constexpr int kFirstRingId = 30002;
    static constexpr std::uint32_t kMsgJudgeRequest = 456; // INLMSG_ITEM_JUDGE_REQUEST
    static constexpr std::uint32_t kMsgRejudge = 457;      // INLMSG_ITEM_REJUDGE_REQUEST
    static constexpr std::uint32_t kMsgTakeItem = 458;     // INLMSG_TAKE_JUDGE_ITEM_REQUEST
    static constexpr const char* kProcessSprite = "HUD\\Sprite\\DlgJudge_Process.spr";

    // Becomes the module-wide instance.
    DlgJudge();
    ~DlgJudge() override;
    DlgJudge(const DlgJudge&) = delete;
    DlgJudge& operator=(const DlgJudge&) = delete;

    // Binds the controls; the dialog counts as completely loaded only when every one was found.
    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    void Update() override;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Asks the player to pay the fee, then asks the server to appraise the item; true only when the
    // request went out.
    bool RequestAppraisal(std::int64_t cost, std::uint8_t container, std::uint16_t slot);

    // Opens the help page of the dialog's "HelpID" property; nothing without one.
    void OnHelp(CHUDEventArgs* args);
    // Runs the wheel one frame (the dialog's draw does it before drawing).
    void StepWheel();

    bool IsLoadedCompletely() const { return loaded_; }
    CHUDButton* GetTakeButton() const { return m_pBtnTake; }
    CHUDButton* GetRetryButton() const { return m_pBtnRetry; }
    HUDSlot* GetCentreSlot() const { return m_pSlotInput; }
    HUDSlot* GetRingSlot(int i) const { return i >= 0 && i < kRingSlots ? m_pRing[i] : nullptr; }
    int GetHighlighted() const { return highlighted_; }
    const AppraisalWheel& GetWheel() const { return wheel_; }
    const std::vector<AppraisalItemRecord>& GetList() const { return list_; }

private:
    void ResetRing();
    void FillRing();
    void Highlight(int position);
    void Take();
    void OnTake(CHUDEventArgs*);
    void OnRetry(CHUDEventArgs*);
    void OnClose(CHUDEventArgs*);
    void EnableButtons(int flag);
    CHUDWindow* HighlightWindow(int position) const;

    CHUDButton* m_pBtnTake = nullptr;
    CHUDButton* m_pBtnRetry = nullptr;
    CHUDButton* m_pBtnClose = nullptr;
    CHUDButton* m_pBtnHelp = nullptr;
    HUDSlot* m_pSlotInput = nullptr;
    CHUDLabel* m_pLabel = nullptr;
    HUDSlot* m_pRing[kRingSlots] = {};
    bool loaded_ = false;
    std::vector<AppraisalItemRecord> list_;
    AppraisalWheel wheel_;
    int highlighted_ = AppraisalWheel::kCentre;
    CHUDDialog* zeroCostBox_ = nullptr;
    DlgRichMessageBox* costBox_ = nullptr;
};

// Null while the dialog does not exist.
extern DlgJudge* g_pDlgJudge;
