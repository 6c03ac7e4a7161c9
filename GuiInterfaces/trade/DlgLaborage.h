// The salary dialog ("DlgSalary.xml"): the conditions and the player's standing for the weekly and the
// daily salary as two rich-text explanations, a claim button for each and a button to the growth
// assistant. The figures come with the server's salary answer.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class RichDocument;
struct PlayerRecord;
class CLaborageSpec;

namespace engine {
class MessageReader;
}

class DlgLaborage : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgInfoRequest = 753;  // INLMSG_CLIENT_LABORAGE_INFO_REQUEST
    static constexpr std::uint32_t kMsgClaimRequest = 754; // INLMSG_CLIENT_GET_LABORAGE_REQUEST
    static constexpr std::uint32_t kMsgInfoResponse = 755; // INLMSG_CLIENT_LABORAGE_INFO_RESPONSE
    static constexpr std::int32_t kErrorSwitchedOff = 18950;
    static constexpr std::int32_t kErrorDead = 18952;
    static constexpr std::int32_t kGrowAssistLink = 201; // the growth-assistant link the guide button opens

    DlgLaborage();
    ~DlgLaborage() override;
    DlgLaborage(const DlgLaborage&) = delete;
    DlgLaborage& operator=(const DlgLaborage&) = delete;

    int OnInitDialog() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // The buttons' states and both explanations from the salary figures and the local player.
    void Refresh();
    // Asks for confirmation when the figures want it, then sends the claim of that kind (1 weekly, 2 daily).
    void Claim(int kind);

    // The two explanations' documents; exposed for the tests.
    static std::string WeeklyExplanation(const CLaborageSpec& spec, const PlayerRecord* player);
    static std::string DailyExplanation(const CLaborageSpec& spec, const PlayerRecord* player);

    CHUDButton* GetWeekButton() const { return m_ui.pBtnWeekLaborage; }
    CHUDButton* GetDayButton() const { return m_ui.pBtnDayLaborage; }
    CHUDButton* GetGuideButton() const { return m_ui.pBtnGrowAssist; }
    RichDocument* GetWeekExplanation() const { return m_ui.pWeekLaborageRL; }
    RichDocument* GetDayExplanation() const { return m_ui.pDayLaborageRL; }

private:
    struct Controls {
        CHUDButton* pBtnWeekLaborage = nullptr;
        CHUDButton* pBtnDayLaborage = nullptr;
        CHUDLabel* pWeekTitleLabel = nullptr;
        CHUDLabel* pDayTitleLabel = nullptr;
        RichDocument* pWeekLaborageRL = nullptr;
        RichDocument* pDayLaborageRL = nullptr;
        CHUDButton* pBtnGrowAssist = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
    };

    void OnWeekClick(CHUDEventArgs* args);
    void OnDayClick(CHUDEventArgs* args);
    void OnGuideClick(CHUDEventArgs* args);
    void OnCloseClick(CHUDEventArgs* args);

    Controls m_ui;
    CHUDDialog* confirmBox_ = nullptr;
};

// Null while the dialog does not exist; the mini map's salary button reaches the dialog through it.
extern DlgLaborage* g_pDlgLaborage;
