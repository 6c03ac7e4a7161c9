#include "hudlib/HUDTimerLabel.h"

#include <cmath>
#include <limits>

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDDrawnChangeScope.h"
#include "hudlib/HUDDurationText.h"
#include "hudlib/HUDManager.h"
#include "platform/Format.h"

CHUDTimerLabel::CHUDTimerLabel(CHUDWindow* parent, int id, const HUD_RECT& rect)
    : CHUDLabel(kTypeId, parent, id, rect) {}

CHUDTimerLabel::~CHUDTimerLabel() = default;

void CHUDTimerLabel::SetTime(std::uint32_t seconds) {
    MarkDrawChanged();
    startTime_ = CHUDManager_Instance().GetTime();
    duration_ = seconds;
    if (seconds != 0) ShowRemaining(seconds);
}

void CHUDTimerLabel::SetCaption(const CHUDString& text) {
    MarkDrawChanged();
    CHUDLabel::SetCaption(text);
    finalCaption_ = text;
}

void CHUDTimerLabel::SetUnitKeys(const char* day, const char* hour, const char* minute, const char* second) {
    MarkDrawChanged();
    const char* keys[4] = {day, hour, minute, second};
    for (int i = 0; i < 4; ++i) keys_[i] = keys[i] ? keys[i] : "";
    ownKeys_ = 1;
}

void CHUDTimerLabel::ShowRemaining(std::uint32_t seconds) {
    // The 32-bit count is widened without sign.
    const auto count = static_cast<std::int64_t>(seconds);
    const std::wstring duration = ownKeys_ ? FormatDurationUnits(count, unitCount_, keys_[0].c_str(), keys_[1].c_str(),
                                                                 keys_[2].c_str(), keys_[3].c_str())
                                           : FormatDurationLargest(count, unitCount_);
    std::wstring text = platform::FormatWide(format_, duration);
    if (text.size() > kTextCapacity - 1) text.resize(kTextCapacity - 1);
    CHUDLabel::SetCaption(text);
}

void CHUDTimerLabel::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    const float elapsedSeconds = CHUDManager_Instance().GetTime() - startTime_;
    const auto elapsed = static_cast<std::uint32_t>(elapsedSeconds > 0 ? std::floor(elapsedSeconds) : 0);
    {
        // The text is drawn right below, in this walk.
        HUDDrawnChangeScope drawnHere;
        if (elapsed < duration_) {
            ShowRemaining(duration_ - elapsed);
            // Walked again when the next second is shown: the time asked for is rounded up, so that the
            // count has moved on when it comes (rounded down, the walk due then would find the same second
            // and ask for a time already due, walking every frame until it turns).
            const double next = static_cast<double>(startTime_) + elapsed + 1;
            float at = static_cast<float>(next);
            if (static_cast<double>(at) < next) at = std::nextafter(at, std::numeric_limits<float>::infinity());
            HUDRedrawBy(at);
        } else if (GetCaption() != finalCaption_) {
            CHUDLabel::SetCaption(finalCaption_);
        }
    }
    CHUDLabel::Draw(context);
}
