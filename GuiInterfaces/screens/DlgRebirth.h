// The rebirth dialog, shown while the local player is dead: the count-down until rebirth, up to three
// ways of rebirth (in place for gold, weakened for silver tickets or silver, at a teleport point), the
// confirmation of the cost, and the notice that items were dropped at death.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDDialog.h"
#include "hudlib/HUDString.h"
#include "hudlib/HUDWindowRef.h"

class CHUDButton;
class CHUDLabel;
class RichDocument;
class TZorMessageBox;

namespace engine {
class MessageReader;
}

class DlgRebirth : public CHUDDialog {
public:
    // Rebirth kinds the request carries.
    static constexpr std::uint8_t kRebirthHealth = 0;
    static constexpr std::uint8_t kRebirthWeak = 1;
    static constexpr std::uint8_t kRebirthTeleport = 2;
    static constexpr std::int32_t kRule = 1013;

    DlgRebirth();
    ~DlgRebirth() override;
    DlgRebirth(const DlgRebirth&) = delete;
    DlgRebirth& operator=(const DlgRebirth&) = delete;

    int OnInitDialog() override;
    void Update() override;
    void Show(int flag) override;
    void OnShow() override;
    void OnHide() override;

    // The cost of both paid rebirths in wen: floor((6 L + 100)(L + 1) x 21 / 200), in exact integers.
    static std::int64_t RebirthCost(std::int32_t level);

    // The per-draw work: shows or hides the dialog by the player's state, advances the count-down and
    // updates the buttons.
    void UpdateState();

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    std::int64_t GetRemainingSeconds() const { return remaining_; }
    double GetRemaining() const { return remainingExact_; }
    bool IsWaiting() const { return waiting_ != 0; }
    std::int32_t GetWeakPayment() const { return weakPayment_; }
    std::int32_t GetButtonMask() const { return mask_; }
    TZorMessageBox* GetDropNotice() const { return dropNotice_; }
    CHUDDialog* GetConfirmBox() const { return confirmBox_; }
    CHUDButton* GetButton(int index) const { return index >= 0 && index < 3 ? buttons_[index] : nullptr; }
    CHUDLabel* GetCountLabel() const { return countLabel_; }
    RichDocument* GetRichLabel() const { return rich_; }
    const std::wstring& GetTeleportText() const { return teleportText_; }

private:
    void SetCountdown(std::int64_t seconds, std::int32_t mapId);
    void ApplyMask();
    bool IsHealthOnly() const { return (mask_ & 1) && !(mask_ & 6); }
    // True only when the player answered Yes.
    bool Confirm(bool weak);
    void SendRebirth(std::uint8_t kind);
    void OnHealthButton(CHUDEventArgs*);
    void OnWeakButton(CHUDEventArgs*);
    void OnTeleportButton(CHUDEventArgs*);
    void OnDropNoticeOk(TZorMessageBox* box);
    // However the notice ended (its OK, the end of the character's session), it is forgotten.
    void OnDropNoticeClosed(TZorMessageBox* box);

    std::wstring prefix_;
    std::wstring teleportText_;
    RichDocument* rich_ = nullptr;
    CHUDLabel* countLabel_ = nullptr;
    CHUDButton* buttons_[3] = {}; // health, weak, teleport
    std::int64_t remaining_ = 0;
    double remainingExact_ = 0;
    float lastUpdate_ = 0;
    std::int32_t waiting_ = 0;
    CHUDDialog* confirmBox_ = nullptr;
    HUDWindowRef<TZorMessageBox> dropNotice_;
    std::int32_t weakPayment_ = 0;
    std::int32_t mask_ = 0;
};
