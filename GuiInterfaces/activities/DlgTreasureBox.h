// The treasure box ("DlgTreasureBox.xml" on the world screen): a box used in the bag is opened on a wheel
// of sixteen prizes that the server lists. The player starts the wheel, stops it and takes the prize, by
// hand or automatically; the server decides the prize and the wheel only turns towards it. While shown the
// dialog holds action rule 1019, and however it is hidden a pending prize is still taken.
#pragma once

#include <cstdint>
#include <vector>

#include "datalayer/ItemInstanceRecord.h"
#include "game/activities/RouletteWheel.h"
#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDCheckBox;
class CHUDEventArgs;
class CHUDLabel;
class CHUDRadioButton;
class HUDSlot;
struct ItemTemplate;

namespace engine {
class MessageReader;
}

class DlgTreasureBox : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgPlayerLogin = 3;   // INLMSG_S2C_PLAYER_LOGIN
    static constexpr std::uint32_t kMsgPlayerLogout = 4;  // INLMSG_S2C_PLAYER_LOGOUT
    static constexpr std::uint32_t kMsgGotoMap = 43;      // INLMSG_NOTIFY_GOTO_MAP
    static constexpr std::uint32_t kMsgPlayerDead = 71;   // INLMSG_S2C_PLAYER_DEAD
    static constexpr std::uint32_t kMsgDestPack = 467;    // INLMSG_ROULETTE_DEST_PACK_REQUEST
    static constexpr std::uint32_t kMsgStart = 468;       // INLMSG_ROULETTE_START
    static constexpr std::uint32_t kMsgTake = 469;        // INLMSG_ROULETTE_TAKE
    static constexpr std::uint32_t kMsgStop = 470;        // INLMSG_ROULETTE_STOP
    static constexpr std::uint32_t kMsgItemList = 471;    // INLMSG_ROULETTE_ITEM_LIST
    static constexpr std::uint32_t kMsgPrize = 472;       // INLMSG_ROULETTE_PRIZE
    static constexpr std::uint32_t kMsgOpenCount = 473;   // INLMSG_ROULETTE_OPEN_NUM
    static constexpr std::int32_t kRule = 1019;
    static constexpr std::int32_t kBlockingAction = 121;
    static constexpr int kWheelSlots = 16;
    static constexpr int kBoxSlot = 16;
    static constexpr float kAutoDelay = 0.5f;
    static constexpr const char* kHighlightSprite = "HUD\\Sprite\\DlgJudge_Process.spr";
    static constexpr const char* kContainerSetting = "RouUseContainer";

    // Becomes the module-wide instance.
    DlgTreasureBox();
    ~DlgTreasureBox() override;
    DlgTreasureBox(const DlgTreasureBox&) = delete;
    DlgTreasureBox& operator=(const DlgTreasureBox&) = delete;

    int OnInitDialog() override;
    void Show(int flag) override;
    void OnShow() override;
    void OnHide() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    void Update() override;

    // The package's entry for a box (item kind 12) in the bag slot: asks the server to open it into the
    // chosen container. False, sending nothing, while action 121 is blocked or without a template.
    bool UseBox(std::int32_t bagIndex, const ItemTemplate* box);
    void OnItemList();
    void Begin();
    void Stop();
    void Take();
    // One step of the automatic run (begin, stop, take 0.5 s apart) at the engine time `now`.
    void AutoStep(float now);
    // The per-draw work at the engine time `now`: the wheel's tick, the buttons and the highlight.
    void UpdateAt(float now);

    const RouletteWheel& GetWheel() const { return wheel_; }
    std::int32_t GetPrizeIndex() const { return prizeIndex_; }
    std::int32_t GetTodayOpenCount() const { return todayOpenCount_; }
    std::int32_t GetContainer() const { return container_; }
    std::int32_t GetBoxTemplateId() const { return boxTemplateId_; }
    std::int32_t GetHighlightedSlot() const { return highlighted_; }
    bool IsPrizePending() const { return prizePending_; }
    bool IsReadyToBegin() const { return readyToBegin_; }
    float GetAutomationTimer() const { return autoTimer_; }
    HUDSlot* GetSlot(int i) const { return i >= 0 && i <= kBoxSlot ? m_ui.m_pSlots[i] : nullptr; }
    CHUDButton* GetBeginButton() const { return m_ui.m_pBtnBegin; }
    CHUDButton* GetStopButton() const { return m_ui.m_pBtnStop; }
    CHUDButton* GetTakeButton() const { return m_ui.m_pBtnTake; }
    CHUDCheckBox* GetAutoNextCheck() const { return m_ui.m_pChkAutomataNext; }
    CHUDCheckBox* GetAutoCheck() const { return m_ui.m_pChkCompleteAutomata; }
    CHUDRadioButton* GetPackageRadio() const { return m_ui.m_pRadPackage; }
    CHUDRadioButton* GetStorageRadio() const { return m_ui.m_pRadSystemStorage; }
    CHUDLabel* GetTodayCountLabel() const { return m_ui.m_pLblTodayCount; }

private:
    struct Controls {
        HUDSlot* m_pSlots[kBoxSlot + 1] = {};
        CHUDWindow* m_pPicOrnament = nullptr;
        CHUDCheckBox* m_pChkAutomataNext = nullptr;
        CHUDCheckBox* m_pChkCompleteAutomata = nullptr;
        CHUDRadioButton* m_pRadPackage = nullptr;
        CHUDRadioButton* m_pRadSystemStorage = nullptr;
        CHUDButton* m_pBtnBegin = nullptr;
        CHUDButton* m_pBtnStop = nullptr;
        CHUDButton* m_pBtnTake = nullptr;
        CHUDLabel* m_pLblTodayCount = nullptr;
        CHUDButton* m_pBtnHelp = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
    };

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    void OnBeginClick(CHUDEventArgs*);
    void OnStopClick(CHUDEventArgs*);
    void OnTakeClick(CHUDEventArgs*);
    void OnAutoChecked(CHUDEventArgs*);
    void OnNothing(CHUDEventArgs*) {}
    void Highlight(std::int32_t slot);
    void SendTake(bool goOn);
    bool IsAutoChecked() const;
    static float Now();

    Controls m_ui;
    RouletteWheel wheel_;
    std::int32_t todayOpenCount_ = 0;
    std::int32_t highlighted_ = kBoxSlot;
    float autoTimer_ = 0.0f;
    bool prizePending_ = false;
    bool readyToBegin_ = true;
    std::int32_t container_ = 2;
    std::int32_t boxTemplateId_ = 0;
    std::int32_t prizeIndex_ = 0;
    bool ruleEntered_ = false;
    bool awaitingList_ = false; // a box was used and its list has not come yet
    std::vector<ItemInstanceRecord> items_; // the slots' objects point into this copy
    std::int32_t initialAutoNext_ = 0;
    std::int32_t initialComplete_ = 0;
    HUD_POSITION initialPos_;
};

// Null while the dialog does not exist.
extern DlgTreasureBox* g_pDlgTreasureBox;
