// The team frames ("DlgTeammate.xml"): up to five frames for the other members of the player's team, in
// the order of the data layer's member list, each with name and VIP pictures, profession icon, level, HP and
// MP bars, twelve buffs and twelve debuffs, the offline and instance-queue pictures and a grey look for
// members out of range. A left click targets the member, a right click opens the leader menu
// ("MenuTeamLeader.xml"), and team-channel lines show for five seconds in a bubble beside the sender.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/ChatMessage.h"
#include "hudlib/HUDDialog.h"

class CHUDLabel;
class CHUDMenu;
class CHUDPicture;
class CHUDProgressBar;
class CHUDEventArgs;
class DlgTeamPop;
class HUDSlot;
class TeamMemberNamePanel;
class TZorMessageBox;
struct TeamMemberRecord;

namespace engine {
class MessageReader;
}

// The latest team-channel line of a member.
struct TeamChatEntry {
    std::uint32_t memberId = 0;
    std::uint32_t arrivalMs = 0; // the platform's millisecond clock when it came
    ChatMessage message;
};

class TeamGuiProxy : public CHUDDialog {
public:
    static constexpr int kFrames = 5;
    static constexpr int kBuffSlots = 12;
    static constexpr std::uint32_t kBubbleMs = 5000;

    // The leader menu's items.
    enum MenuItem {
        kItemName = 0,
        kItemHandOver = 1,
        kItemKickOut = 2,
        kItemWhisper = 3,
        kItemFriend = 4,
        kItemTrade = 6,
        kItemFollow = 7,
        kItemView = 8,
        kItemCopyName = 9,
        kItemBlacklist = 10,
        kItemOther = 11,
        kItemGoToLine = 12,
        kItemTeleport = 13,
    };

    struct Frame {
        std::uint32_t memberId = 0; // 0: empty
        CHUDWindow* member = nullptr;
        CHUDPicture* icon = nullptr;
        CHUDPicture* offline = nullptr;
        CHUDPicture* queue = nullptr;
        CHUDProgressBar* hp = nullptr;
        CHUDProgressBar* mp = nullptr;
        TeamMemberNamePanel* name = nullptr;
        CHUDWindow* nameButton = nullptr;
        HUDSlot* debuffs[kBuffSlots] = {};
        HUDSlot* buffs[kBuffSlots] = {};
        CHUDLabel* level = nullptr;
        CHUDWindow* bubbleAnchor = nullptr;
        DlgTeamPop* bubble = nullptr;
    };

    // Becomes the module-wide instance and subscribes its game messages.
    TeamGuiProxy();
    ~TeamGuiProxy() override;
    TeamGuiProxy(const TeamGuiProxy&) = delete;
    TeamGuiProxy& operator=(const TeamGuiProxy&) = delete;

    int OnInitDialog() override;
    // Binds every frame's controls, the leader menu and the leader flag; 0 (logged) when one is missing.
    int LoadControls();
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Fills the frames anew from the member list; the dialog shows while there is at least one member.
    void Rebuild();
    // The values of every frame (bars, level, tips, VIP pictures, queue mark) from the member records.
    void UpdateFields();
    // Hides every frame and slot (logout).
    void ClearFrames();
    // The range look of every frame (the local player moved).
    void UpdateAllLooks();
    void UpdateRangeLook(const TeamMemberRecord& member, int frame);
    void UpdateRangeLookOf(std::uint32_t memberId);
    void UpdateBuffs(std::uint32_t memberId);
    void ShowFrame(int frame, bool show);
    // Team-channel line (300): a bubble beside the sender's frame.
    void OnTeamChat(engine::MessageReader* reader);
    void FrameShowBubble(int frame, const std::string& markup, std::uint32_t durationMs);

    void OnLeftButtonDown(CHUDMouseMsg& msg) override;
    void OnRightButtonDown(CHUDMouseMsg& msg) override;
    // The frame whose icon, member button or name panel is under the point (dialog coordinates); -1.
    int FrameAt(const HUD_POSITION& point, CHUDWindow** control = nullptr) const;
    void SetMenuFrame(int frame) { menuFrame_ = frame; }
    int GetMenuFrame() const { return menuFrame_; }
    void PrepareMenu();
    void OnMenuCommand(int itemId);

    // The game options' switch for the members' chat bubbles.
    void SetBubbleSwitch(bool on) { bubbles_ = on ? 1 : 0; }
    bool GetBubbleSwitch() const { return bubbles_ != 0; }

    const Frame& GetFrame(int frame) const { return frames_[frame < 0 || frame >= kFrames ? 0 : frame]; }
    CHUDMenu* GetMenu() const { return menu_; }
    CHUDPicture* GetLeaderFlag() const { return leaderFlag_; }
    std::uint32_t GetFarColor() const { return farColor_; }
    const TeamChatEntry* FindChatEntry(std::uint32_t memberId) const;

private:
    int FrameOf(std::uint32_t memberId) const;
    void FillFrame(int frame, const TeamMemberRecord& member);
    void EmptySlots(Frame& frame);
    std::string FrameName(int frame) const;
    void OnMenuEvent(CHUDEventArgs* args);
    void OnTeleportConfirmed(TZorMessageBox* box);

    Frame frames_[kFrames];
    CHUDMenu* menu_ = nullptr;
    CHUDPicture* leaderFlag_ = nullptr;
    int menuFrame_ = -1;
    std::uint32_t farColor_ = 0x777777;
    unsigned char bubbles_ = 1;
    std::uint32_t teleportMember_ = 0;
    std::vector<TeamChatEntry> chats_;
};

// Null while the team frames do not exist.
extern TeamGuiProxy* g_pTeamGuiProxy;
