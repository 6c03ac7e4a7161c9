// The gained items ("DlgGetItem.xml"): the icons of the items the player has just gained, in a row of
// five slots, each shown for two seconds and then faded out; the dialog hides itself when none is left.
// Only some item kinds are shown.
#pragma once

#include <cstdint>
#include <vector>

#include "hudlib/HUDDialog.h"

class HUDSlot;

namespace engine {
class MessageReader;
}

class DlgShowGainItem : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgGainItem = 768; // INLMSG_GAIN_ITEM
    static constexpr std::uint32_t kMsgGotoMap = 43;   // INLMSG_NOTIFY_GOTO_MAP
    static constexpr std::uint32_t kMsgLogin = 3;      // INLMSG_S2C_PLAYER_LOGIN
    static constexpr int kSlotCount = 5;
    static constexpr std::size_t kMaxEntries = 6;
    static constexpr float kShownSeconds = 2.0f;
    static constexpr float kFadePerSecond = 60.0f;

    struct GainedItemEntry {
        std::int32_t templateId = 0;
        float arrival = 0;   // seconds of the system clock
        float fadeStart = 0; // 0: not fading yet
        std::int32_t alpha = 255;
        std::int32_t count = 0;
    };

    DlgShowGainItem();
    ~DlgShowGainItem() override;
    DlgShowGainItem(const DlgShowGainItem&) = delete;
    DlgShowGainItem& operator=(const DlgShowGainItem&) = delete;

    int OnInitDialog() override;
    void Update() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // True for the item kinds the row shows.
    static bool IsShownKind(std::int32_t kind);
    void AddGain(std::int32_t templateId, std::int32_t count);
    void AddGainAt(std::int32_t templateId, std::int32_t count, float now);
    // One frame's work at the clock's `now`.
    void UpdateAt(float now);
    void Clear();

    const std::vector<GainedItemEntry>& GetEntries() const { return entries_; }
    HUDSlot* GetSlot(int k) const { return k >= 0 && k < kSlotCount ? slots_[k] : nullptr; }

private:
    void SetSlotItem(HUDSlot* slot, std::int32_t templateId, std::int32_t count, std::int32_t alpha);

    HUDSlot* slots_[kSlotCount] = {};
    std::vector<GainedItemEntry> entries_;
};
