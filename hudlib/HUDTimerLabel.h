// A label that counts down a number of seconds and shows the remaining time in words, then its final
// caption when the time is up.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDLabel.h"

class CHUDTimerLabel : public CHUDLabel {
public:
    static constexpr int kTypeId = 36;
    static constexpr std::size_t kTextCapacity = 1024; // UTF-16 units, terminator included

    CHUDTimerLabel(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDTimerLabel() override;

    void Draw(const CHUDDrawContext& context) override;

    // Starts a count-down of `seconds` now; a non-zero count shows the remaining time at once.
    void SetTime(std::uint32_t seconds);
    // The caption and the final caption (the count-down format is not touched).
    void SetCaption(const CHUDString& text);
    // The count-down format: the duration text replaces its "%s".
    void SetTimeFormat(const CHUDString& format) { Change(format_, format); }
    const CHUDString& GetTimeFormat() const { return format_; }
    const CHUDString& GetFinalCaption() const { return finalCaption_; }
    // String-table keys of the unit names (day, hour, minute, second).
    void SetUnitKeys(const char* day, const char* hour, const char* minute, const char* second);
    void SetUnitCount(int count) { Change(unitCount_, count); }
    // The caption becomes the count-down text of `seconds`.
    void ShowRemaining(std::uint32_t seconds);

private:
    float startTime_ = 0;
    std::uint32_t duration_ = 0;
    std::int32_t unitCount_ = 10;
    CHUDString finalCaption_;
    CHUDString format_ = L"%s";
    std::string keys_[4] = {"IDS_TIME_DAY", "IDS_TIME_HOUR", "IDS_TIME_MINUTE", "IDS_TIME_SECOND"};
    std::uint8_t ownKeys_ = 0;
};
