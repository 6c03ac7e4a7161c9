// The partner state page of the partner window's property tab ("DlgFellow_Property_State.xml"): one
// partner, the local player's own or a friend's chosen in the friends list, with its model, name, level and
// experience, mood, status, equipment and stars; for the own partner renaming, freeing, taking the partner
// item off and clearing a bad status; and the button of the partner log.
#pragma once

#include <cstdint>
#include <string>

#include "GuiInterfaces/partner/PartnerGrowthTexts.h"
#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDFrame;
class CHUDLabel;
class CHUDPicture;
class CHUDProgressBar;
class CHUDModelPicture;
class HUDSlot;
class TZorMessageBox;
struct PartnerRecord;

namespace engine {
class MessageReader;
}

class PnlFellowRefiningPet : public CHUDPanel {
public:
    static constexpr std::uint32_t kMsgCreateModel = 640;  // INLMSG_C2D_PARTNER_CREATE_GUI_OBJ
    static constexpr std::uint32_t kMsgModelCreated = 641; // INLMSG_D2C_PARTNER_GUI_OBJ_CREATED
    static constexpr std::uint32_t kMsgClearStatus = 642;  // INLMSG_C2D_PARTNER_CLEAR_BADSTATUS
    static constexpr std::uint32_t kMsgSetName = 647;      // INLMSG_C2D_PARTNER_SETNAME
    static constexpr std::uint32_t kMsgFree = 648;         // INLMSG_C2D_PARTNER_FREE
    static constexpr int kFreeLevel = 30;
    static constexpr int kNameLength = 12;
    static constexpr int kDefaultCursor = 1;

    explicit PnlFellowRefiningPet(CHUDWindow* parent);
    ~PnlFellowRefiningPet() override;
    PnlFellowRefiningPet(const PnlFellowRefiningPet&) = delete;
    PnlFellowRefiningPet& operator=(const PnlFellowRefiningPet&) = delete;

    bool OnLayoutLoaded() override;
    void OnShow() override;
    // A right-button press on the page brings back the default cursor.
    void OnRightButtonDown(CHUDMouseMsg& msg) override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Views the character's partner when it is not the one viewed already (-1: the local player).
    void ViewCharacter(std::int64_t characterId);
    // Views the local player and selects the local player in the friends list.
    void ViewOwn();
    // The viewed character: -1 the local player.
    std::int64_t GetViewed() const { return viewed_; }
    // True while the local player's own partner is viewed.
    bool ViewingOwn() const;

    // Renames the own partner: the input box's answer (1 OK) and text.
    void Rename(int answer, const std::wstring& text);
    // The rename button: asks for the name.
    void OnRename(CHUDEventArgs*);

    struct Controls {
        CHUDFrame* m_pFrm = nullptr;
        HUDSlot* m_pSlotFellow = nullptr;
        CHUDFrame* m_pFrmLblLevelBG = nullptr;
        CHUDPicture* m_pPicEXPCutwork = nullptr;
        CHUDProgressBar* m_pPbrFellowEXP = nullptr;
        CHUDLabel* m_pLblLevel = nullptr;
        CHUDButton* m_pBtnRename = nullptr;
        CHUDButton* m_pBtnFree = nullptr;
        CHUDLabel* m_pLblFellowName = nullptr;
        CHUDModelPicture* m_pMpic = nullptr;
        HUDSlot* m_pSlotEquips[4] = {};
        CHUDLabel* m_pLblMood = nullptr;
        CHUDLabel* m_pLblState = nullptr;
        CHUDLabel* m_pLblStar = nullptr;
        CHUDPicture* m_pPicStars[5] = {};
        CHUDButton* m_pBtnAction = nullptr;
        CHUDButton* m_pBtnOperateLog = nullptr;
    } m_ui;

    // The floating experience and naza lines at the action button.
    const PartnerGrowthTexts& GetGrowthTexts() const { return growth_; }

private:
    std::uint32_t ViewedId() const;
    const PartnerRecord* ViewedRecord() const;
    void Clear();
    void Fill();
    void Refresh();
    void RequestModel();
    void ShowLevelAndStatus(const PartnerRecord& record);

    void OnFree(CHUDEventArgs*);
    void OnFreeOk(TZorMessageBox*);
    void OnAction(CHUDEventArgs*);
    void OnLog(CHUDEventArgs*);
    void OnSlotRightClick(CHUDEventArgs*);
    // Dragging the partner item onto a usable equipment or bag slot takes it off to there (after the same
    // question as the right click).
    void OnSlotDragOver(CHUDEventArgs* args);
    void OnSlotDrop(CHUDEventArgs* args);

    std::int64_t viewed_ = -1;
    PartnerGrowthTexts growth_;
};

// Null while the page does not exist.
extern PnlFellowRefiningPet* g_pPnlFellowRefiningPet;
