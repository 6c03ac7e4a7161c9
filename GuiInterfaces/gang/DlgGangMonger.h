// The gang merchants ("DlgGang_Monger.xml" on the world screen): ten merchant slots as combo boxes; the
// gang's leader or deputy picks a member for a slot, or the empty entry to dismiss the slot's merchant,
// and confirms. How many slots are usable (five at first) follows a gang technology result. The gang page
// of the sociality window shows it, appoints through it and reads the slot count.
#pragma once

#include <array>
#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDComboBox;
class CHUDEventArgs;
class CHUDItem;
class CHUDItemEventArgs;
class CHUDListItem;

namespace engine {
class MessageReader;
}

class DlgGangMonger : public CHUDDialog {
public:
    static constexpr int kMongerSlots = 5; // usable slots at first
    static constexpr int kSlotCount = 10;
    static constexpr std::uint32_t kMsgPlayerLogout = 4;   // INLMSG_S2C_PLAYER_LOGOUT
    static constexpr std::uint32_t kMsgGangAbility = 182;  // INLMSG_NOTIFY_BUDDY_INFO_UPDATE_GANG_ABILITY
    static constexpr std::uint32_t kMsgGangMembers = 553;  // INLMSG_GANG_PLAYER_MEMBER_NOTIFY
    static constexpr std::uint32_t kMsgScienceResult = 572; // INLMSG_GUILDSCIENCE_RESULT
    static constexpr std::uint32_t kMsgGangRights = 809;
    static constexpr std::uint32_t kScienceMongerSlots = 4;
    static constexpr std::int32_t kActionMonger = 522;

    // Becomes the module-wide instance.
    DlgGangMonger();
    ~DlgGangMonger() override;
    DlgGangMonger(const DlgGangMonger&) = delete;
    DlgGangMonger& operator=(const DlgGangMonger&) = delete;

    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnInitDialog() override;
    void OnShow() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // A change of a slot: from a box the new and the previous entry and the box's window id; from other
    // code no entries and the member's character id (0 from a box: the id comes from the new entry).
    void ChangeMonger(CHUDItem* newItem, CHUDItem* previousItem, int senderId, std::uint32_t characterId);
    int GetMongerSlotCount() const { return slots_; }
    void ResetMongerSlots() { slots_ = kMongerSlots; }

    CHUDComboBox* GetSlotBox(int index) const {
        return index >= 0 && index < kSlotCount ? m_ui.m_pCombBoxes[static_cast<std::size_t>(index)] : nullptr;
    }

private:
    struct Controls {
        std::array<CHUDComboBox*, kSlotCount> m_pCombBoxes{};
        CHUDButton* m_pBtnHelp = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
        CHUDButton* m_pBtnClose2 = nullptr;
    };

    void EnableSlots();
    void Refill();
    int SlotOfWindowId(int windowId) const;
    void OnBoxSelected(CHUDItemEventArgs* args);
    void OnBoxText(CHUDEventArgs* args);
    void OnClose(CHUDEventArgs*);

    Controls m_ui;
    int slots_ = kMongerSlots;
    static constexpr std::int64_t kNoEntry = -1;
    // The entry a slot goes back to after a refused or unaffordable change, by its character id (0: the
    // empty entry); only the last change's.
    std::array<std::int64_t, kSlotCount> previous_{kNoEntry, kNoEntry, kNoEntry, kNoEntry, kNoEntry,
                                                   kNoEntry, kNoEntry, kNoEntry, kNoEntry, kNoEntry};
    std::uint64_t refills_ = 0; // refills so far: a change asked about before one takes nothing back
};

// Null until the dialog is created.
extern DlgGangMonger* g_pDlgGangMonger;
