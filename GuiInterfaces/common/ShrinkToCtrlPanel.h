// The fly widget of a closing dialog (widget type 52): it starts over the dialog's rectangle and, in
// 0.3 s, moves to the target control while shrinking to the target's size, then hides itself.
#pragma once

#include "GuiInterfaces/common/FrameUpdated.h"
#include "hudlib/HUDPanel.h"

class ShrinkToCtrlPanel : public CHUDPanel, public FrameUpdated {
public:
    static constexpr int kTypeId = 52;

    ShrinkToCtrlPanel();

    using CHUDPanel::SetPos;
    using CHUDPanel::SetSize;
    // The start position and size are those last set.
    void SetPos(const HUD_POSITION& pos) override;
    void SetSize(const HUD_SIZE& size) override;
    void SetTarget(CHUDWindow* target) { target_ = target; }
    void SetSource(CHUDWindow* source) { source_ = source; }
    CHUDWindow* GetTarget() const { return target_; }
    CHUDWindow* GetSource() const { return source_; }
    // The flight starts now.
    void Start();
    // One step of the flight at the given time (seconds, the HUD clock).
    void Step(float now);
    void Update() override;

private:
    CHUDWindow* target_ = nullptr;
    CHUDWindow* source_ = nullptr;
    HUD_POSITION start_;
    HUD_SIZE startSize_;
    float startTime_ = 0;
};
