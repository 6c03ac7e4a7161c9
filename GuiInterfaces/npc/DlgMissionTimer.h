// One of the three countdowns of timed missions ("DlgMissionTimer.xml"): shows the timer element it holds
// and, when the countdown has run out, forgets it and fires event 1022 with the mission id.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class HUDRichLabelTimer;

class DlgMissionTimer : public CHUDDialog {
public:
    static constexpr int kEventExpired = 1022;

    DlgMissionTimer();

    void Update() override;
    void Draw(const CHUDDrawContext& context) override;

    // Holds the element (not owned) of the mission; null and 0 forget both.
    void SetTimer(HUDRichLabelTimer* element, std::int32_t missionId);
    HUDRichLabelTimer* GetElement() const { return element_; }
    std::int32_t GetMissionId() const { return missionId_; }

private:
    HUDRichLabelTimer* element_ = nullptr;
    std::int32_t missionId_ = 0;
};
