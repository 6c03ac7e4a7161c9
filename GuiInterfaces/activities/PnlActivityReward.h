// The activity reward page of the guide book ("DlgGuide_ActivityReward.xml"): an event reward the server
// hands out (name, title, money and up to two groups of items to pick from), the token the server may ask
// for, and the server's scripted talk pages whose links the player can click.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDEventArgs;
class GuiIconEvent;
class GuiStringEvent;
class RichDocument;
struct ItemTemplate;

namespace engine {
class MessageReader;
}

class PnlActivityReward : public CHUDPanel {
public:
    static constexpr int kTables = 2;
    static constexpr int kEntriesPerTable = 6;
    static constexpr std::uint32_t kMsgRankRewardSelect = 514; // INLMSG_C2D_RANK_REWARD_SELECT
    static constexpr std::uint32_t kMsgScriptQuery = 515;      // INLMSG_C2D_SCRIPT_QUERY
    static constexpr std::uint32_t kMsgTokenRequest = 531;     // INLMSG_AWARD_TOKEN_REQUEST
    static constexpr std::uint32_t kMsgTokenResponse = 532;    // INLMSG_AWARD_TOKEN_RESPONSE
    static constexpr std::uint32_t kMsgAwardInfo = 533;        // INLMSG_AWARD_INFO
    static constexpr std::uint32_t kMsgAwardConfirm = 534;     // INLMSG_AWARD_CONFIRM
    static constexpr std::uint32_t kScriptPage = 5;

    struct Entry {
        std::int32_t itemTemplateId = 0; // 0: empty
        std::uint8_t bound = 0;          // the icon shows the bind mark
        std::int32_t count = 0;
    };

    // The reward record of INLMSG_AWARD_INFO after the reward id: 568 bytes, little-endian.
    struct RewardInfo {
        static constexpr std::size_t kSize = 568;
        static constexpr std::size_t kNameOffset = 312;

        std::int32_t titleId = 0;
        std::int32_t money = 0;
        std::int32_t currency = 0;
        std::int32_t pickCount[kTables] = {};
        std::array<std::array<Entry, kEntriesPerTable>, kTables> groups{};
        std::string name; // UTF-8, bounded by the record

        // Reads the record from exactly kSize bytes; false for any other size.
        bool Decode(const std::uint8_t* bytes, std::size_t size);
    };

    explicit PnlActivityReward(CHUDWindow* parent = nullptr);
    ~PnlActivityReward() override;
    PnlActivityReward(const PnlActivityReward&) = delete;
    PnlActivityReward& operator=(const PnlActivityReward&) = delete;

    bool OnLayoutLoaded() override;
    void OnShow() override;
    void OnHide() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Entry n (0 to 11: group n / 6, entry n mod 6) of the shown reward.
    void SetEntry(int n, const Entry& entry);
    // Entry n copied as an item template; a bound entry's copy has bind kind 2. False for n outside 0..11
    // (icon ids come from any markup) or an unknown template.
    bool GetRewardEntry(int n, ItemTemplate& out) const;

    // A server talk page (rich-text markup) in place of the page's text; its links then go to the server.
    void ShowTalkMarkup(const std::string& markup);
    void ShowReward(std::uint32_t rewardId, const RewardInfo& info);
    // Icon a picked: its group's picks keep at most the group's count, the oldest going first.
    void Pick(int a);
    void Confirm(CHUDEventArgs* = nullptr);
    void ReturnToList(CHUDEventArgs* = nullptr);
    void Reset();

    std::uint32_t GetRewardId() const { return rewardId_; }
    const std::vector<std::uint32_t>& GetPicks(int group) const { return picks_[group & 1]; }
    bool IsTalkPage() const { return talkPage_; }
    RichDocument* GetText() const { return m_ui.m_pRblList; }
    CHUDButton* GetConfirmButton() const { return m_ui.m_pBtnConfirm; }

    static PnlActivityReward* Instance() { return instance_; }

private:
    void OnTalkLink(GuiStringEvent* args);
    void OnIcon(GuiIconEvent* args);
    void Highlight(int iconId, bool on);
    void RequestToken(std::uint32_t requestId);
    static void SendTokenResponse(std::uint32_t id, std::uint32_t flag, const std::string& text);
    static void SendScriptQuery();

    struct Controls {
        RichDocument* m_pRblList = nullptr;
        CHUDButton* m_pBtnConfirm = nullptr;
        CHUDButton* m_pBtnReturnList = nullptr;
    } m_ui;
    std::uint32_t rewardId_ = 0;
    RewardInfo info_;
    std::vector<std::uint32_t> picks_[kTables];
    bool talkPage_ = false;
    static PnlActivityReward* instance_;
};
