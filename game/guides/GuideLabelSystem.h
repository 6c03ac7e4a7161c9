// The guide labels shown over the HUD.
#pragma once

#include <cstdint>

class GuideLabelSystem {
public:
    void Update() { ++updates_; }
    void Render() {}
    void Term() { initialised_ = false; }
    void Init() { initialised_ = true; }
    bool IsInitialised() const { return initialised_; }
    // Shows the guide label of that label template (console "TestGuideLabel").
    void TestLabel(std::int32_t labelId) { lastTestLabel_ = labelId; }
    std::int32_t LastTestLabel() const { return lastTestLabel_; }
    std::uint32_t Updates() const { return updates_; }

    // True when a guide label takes the mouse at the point.
    bool HitTestDown(int x, int y) { return false; }
    bool HitTestUp(int x, int y) { return false; }
    bool HitTestMove(int x, int y) { return false; }
    // Tests the watched guide triggers for the event; true when one fired.
    bool OnGuideEvent(int type, int argument, const char* text) {
        lastEventType_ = type;
        lastEventArgument_ = argument;
        return false;
    }
    int GetLastEventType() const { return lastEventType_; }
    int GetLastEventArgument() const { return lastEventArgument_; }

private:
    int lastEventType_ = 0;
    int lastEventArgument_ = 0;
    bool initialised_ = false;
    std::uint32_t updates_ = 0;
    std::int32_t lastTestLabel_ = 0;
};

GuideLabelSystem& GuideLabelSystem_Instance();
// Timed start-up step of the guides.
void InitGuideSystem();
