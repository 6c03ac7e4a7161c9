// A number of up to three digits shown as pictures ("DlgItemSplit_SprPoint.xml"), which can count up to
// a new value at 50 steps a second.
#pragma once

#include <cstdint>

#include "GuiInterfaces/common/FrameUpdated.h"
#include "hudlib/HUDPanel.h"

class CHUDPicture;

class PnlRollerPicture : public CHUDPanel, public FrameUpdated {
public:
    static constexpr int kDigitStyle = 1100;        // digits 0-9: 1100-1109
    static constexpr int kLeadingDigitStyle = 1110; // the first non-zero digit: 1110-1119
    static constexpr float kStepSeconds = 0.02f;
    static constexpr int kMaxValue = 999;

    explicit PnlRollerPicture(CHUDWindow* parent);

    bool OnLayoutLoaded() override;
    void Update() override;

    // Counts up from 0 to the value, starting now.
    void SetTarget(std::int32_t value);
    // Shows the value at once (0 to 999; others are held to that range).
    void ShowValue(std::int32_t value);
    // Counts on to the target by the time passed since SetTarget.
    void Advance(float now);
    // Seconds per counting step (a value not above 0 keeps the step).
    void SetStepTime(float seconds) {
        if (seconds > 0) stepTime_ = seconds;
    }

    std::int32_t GetShownValue() const { return shown_; }
    std::int32_t GetTarget() const { return target_; }
    // 0 hundreds, 1 tens, 2 units.
    CHUDPicture* GetPicture(int position) const;

private:
    // The pictures of the value, the target left as it is; the shown digits stand centred in the panel.
    void ShowDigits(std::int32_t value);

    struct Controls {
        CHUDPicture* m_pPicSprShowBoxHundred = nullptr;
        CHUDPicture* m_pPicSprShowBoxTen = nullptr;
        CHUDPicture* m_pPicSprShowBoxUnit = nullptr;
    } m_ui;
    int homeX_[3] = {0, 0, 0}; // the pictures' places in the layout, all three shown
    std::int32_t target_ = 0;
    std::int32_t shown_ = 0;
    float startTime_ = 0;
    float stepTime_ = kStepSeconds;
};
