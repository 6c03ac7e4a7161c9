// The quit reminder ("DlgQuit_Common.xml"): before the client logs out it shows what the player would
// miss by leaving now (tomorrow's online-surprise rewards, the activities still open today, those soon
// reachable, the trump time left and the salary still to earn) with a button that goes on leaving and one
// that resumes the game. Only the continue button lets the logout go on.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class CHUDListView;
class CHUDScrollBar;
class RichDocument;
struct ActivityTemplate;
struct PlayerRecord;

namespace engine {
class MessageReader;
}

class DlgQuitCommon : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgSalaryRequest = 753;  // INLMSG_CLIENT_LABORAGE_INFO_REQUEST
    static constexpr std::uint32_t kMsgSalaryResponse = 755; // INLMSG_CLIENT_LABORAGE_INFO_RESPONSE
    static constexpr std::int32_t kRecommendedGroup = 99;
    static constexpr int kSectionCount = 9;

    // Becomes the module-wide instance.
    DlgQuitCommon();
    ~DlgQuitCommon() override;
    DlgQuitCommon(const DlgQuitCommon&) = delete;
    DlgQuitCommon& operator=(const DlgQuitCommon&) = delete;

    int OnInitDialog() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    void OnMouseWheel(CHUDMouseMsg& msg) override;
    void OnShow() override;
    void OnHide() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Everything the dialog shows, from the local player and the data layer.
    void Refresh();
    // The three salary lines.
    void FillSalaryLines();
    // Closes the dialog and lets the system menu go on leaving.
    void Continue();

    // The upcoming window for a level: the first and last minimum level listed.
    static void UpcomingLevels(std::int32_t level, std::int32_t& first, std::int32_t& last);
    // The trump time text of t seconds.
    static std::wstring TrumpTimeText(std::uint32_t seconds);

    bool IsQuitToDesktop() const { return quitToDesktop_; }
    bool IsSurpriseShown() const { return surpriseShown_; }
    CHUDListView* GetRecommendedList() const { return m_ui.m_pLstvCommend; }
    CHUDListView* GetTodayList() const { return m_ui.m_pLstvToday; }
    CHUDListView* GetUpcomingList() const { return m_ui.m_pLstvMore; }
    CHUDButton* GetContinueButton() const { return m_ui.m_pBtnContinue; }
    CHUDButton* GetResumeButton() const { return m_ui.m_pBtnResume; }
    CHUDLabel* GetDayLine() const { return m_ui.m_pLblCommend1; }
    CHUDLabel* GetWeekLine() const { return m_ui.m_pLblCommend3; }
    RichDocument* GetTrumpText() const { return m_ui.m_pRblTrump; }
    RichDocument* GetSurpriseText() const { return m_ui.m_pRblSurprise; }
    CHUDWindow* GetActivityTitle() const { return m_ui.m_pLblDailyWonder; }
    CHUDWindow* GetActivityFrame() const { return m_ui.m_pFrmDailyWonder; }
    CHUDWindow* GetSurpriseFrame() const { return m_ui.m_pFrmOnlineSurprise; }

private:
    void OnContinue(CHUDEventArgs*);
    void OnResume(CHUDEventArgs*);
    // An activity row in the recommended or today list; false when its level is not reached.
    bool AddActivityRow(const ActivityTemplate& t, const std::string& name, const std::string& remark,
                        std::int32_t tipId, std::int32_t tipKind, std::int32_t used, std::int32_t allowed,
                        std::int32_t rowValue);
    void AddRow(CHUDListView* list, const ActivityTemplate& t, const std::wstring& text, std::int32_t tipId,
                std::int32_t tipKind, std::int32_t used, std::int32_t allowed, std::int32_t rowValue);
    void FillTrumpText(const PlayerRecord& player);
    void FillSurpriseText(const PlayerRecord& player);
    void Layout();

    struct Controls {
        CHUDWindow* m_pFrmOnlineSurprise = nullptr;
        CHUDWindow* m_pFrmDailyWonder = nullptr;
        CHUDWindow* m_pLblDailyWonder = nullptr;
        CHUDWindow* m_pLblOnlineSurprise = nullptr;
        CHUDWindow* m_pLblCommend = nullptr;
        CHUDWindow* m_pLblToday = nullptr;
        CHUDWindow* m_pLblMore = nullptr;
        CHUDListView* m_pLstvCommend = nullptr;
        CHUDListView* m_pLstvToday = nullptr;
        CHUDListView* m_pLstvMore = nullptr;
        CHUDButton* m_pBtnContinue = nullptr;
        CHUDButton* m_pBtnResume = nullptr;
        RichDocument* m_pRblTrump = nullptr;
        RichDocument* m_pRblSurprise = nullptr;
        CHUDLabel* m_pLblCommend1 = nullptr;
        CHUDLabel* m_pLblCommend2 = nullptr;
        CHUDLabel* m_pLblCommend3 = nullptr;
    } m_ui;
    CHUDScrollBar* trumpBar_ = nullptr;
    CHUDScrollBar* surpriseBar_ = nullptr;
    bool quitToDesktop_ = true;
    std::int32_t level_ = 0;
    bool surpriseShown_ = false;
    std::map<int, HUD_RECT> initialRects_;
    std::vector<CHUDWindow*> sections_;
    int activityHeight_ = 0; // H_activity
    int allHeight_ = 0;      // H_all
    int titlesHeight_ = 0;   // H_titles
    HUD_POSITION surpriseTitlePos_;
    HUD_RECT surpriseFrameRect_;
    HUD_RECT activityFrameRect_;
    HUD_POSITION activityTitlePos_;
};

// Null until the dialog is created.
extern DlgQuitCommon* g_pDlgQuitCommon;
