// The tussle result ("DlgTussle_Result.xml" on the world screen): won or lost with the experience, glory
// and level changes and a ten-second count-down, after which the player leaves the tussle by himself
// unless he presses the leave button first.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class IntervalTimer;
class RichDocument;
struct TussleResult;

namespace engine {
class MessageReader;
}

class DlgTussleResult : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgPlayerLogout = 4; // INLMSG_S2C_PLAYER_LOGOUT
    static constexpr std::uint32_t kMsgExit = 710;       // INLMSG_TUSSLE_EXIT_NOTIFY
    static constexpr std::uint32_t kMsgQuitTussle = 712; // INLMSG_QUIT_TUSSLE
    static constexpr std::uint32_t kMsgResult = 717;     // INLMSG_TUSSLE_RESULT
    static constexpr std::uint32_t kQuitDelaySeconds = 10;
    static constexpr std::int32_t kRule = 1033;

    DlgTussleResult();
    ~DlgTussleResult() override;
    DlgTussleResult(const DlgTussleResult&) = delete;
    DlgTussleResult& operator=(const DlgTussleResult&) = delete;

    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    void SetResult(const TussleResult& result);
    RichDocument* GetTextLabel() const { return m_ui.m_pRbl; }
    CHUDButton* GetLeaveButton() const { return m_ui.m_pBtnLeave; }

private:
    struct Controls {
        RichDocument* m_pRbl = nullptr;
        CHUDButton* m_pBtnLeave = nullptr;
    };

    void OnLeaveClick(CHUDEventArgs*);
    void OnQuitTimer(IntervalTimer*);
    static void SendQuit();

    Controls m_ui;
    IntervalTimer* quitTimer_ = nullptr;
};
