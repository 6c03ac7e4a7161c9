// The chat bubble beside a team frame ("DlgChat_Party.xml"): a team-channel line shown for a while, sized
// to its text within the layout's limits, hidden by its own timer.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDDialog.h"

class IntervalTimer;
class RichDocument;

class DlgTeamPop : public CHUDDialog {
public:
    // The sizes every bubble shares, read from the layout's integer properties at load.
    struct Sizes {
        int minWidth = 10;   // "MINTPW"
        int minHeight = 10;  // "MINTPH"
        int textWidth = 194; // "TPW"
        int textHeight = 44; // "TPH": the largest text height
    };

    DlgTeamPop();
    ~DlgTeamPop() override;
    DlgTeamPop(const DlgTeamPop&) = delete;
    DlgTeamPop& operator=(const DlgTeamPop&) = delete;

    int OnInitDialog() override;

    // Shows the markup for the duration; false (nothing shown) when the label does not accept it.
    bool ShowText(const std::string& markup, std::uint32_t durationMs);
    void HideBubble();

    static const Sizes& GetSizes() { return sizes_; }
    RichDocument* GetLabel() const { return label_; }

private:
    void OnHideTimer(IntervalTimer*);

    static Sizes sizes_;
    CHUDWindow* frame_ = nullptr;
    CHUDWindow* picture_ = nullptr;
    RichDocument* label_ = nullptr;
    int labelRightMargin_ = 0;
    int labelBottomMargin_ = 0;
    int frameRightMargin_ = 0;
    int frameBottomMargin_ = 0;
    IntervalTimer* hideTimer_ = nullptr;
};
