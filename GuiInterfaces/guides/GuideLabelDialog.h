// What the two forms of a guide label on the popup screen share: the label they show, shown only while
// the guide prompts are on, the label's sound when shown, the close button's closing of the label and the
// fade out when the label is done.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDEventArgs;

class GuideLabelDialog : public CHUDDialog {
public:
    GuideLabelDialog();
    ~GuideLabelDialog() override;

    // Shown only while the guide prompts are on.
    void Show(int flag) override;
    void OnShow() override;

    void SetLabelId(std::int32_t labelId) { labelId_ = labelId; }
    std::int32_t GetLabelId() const { return labelId_; }
    void StartFade();
    bool IsFading() const { return fading_ != 0; }

protected:
    // The fade's step of a draw: false once the dialog has faded out (and is hidden).
    bool StepFade();
    // Hidden while fading: the fade is over and the guide system is told so.
    void EndFade();
    // A click on the button hides the dialog and closes the watched label.
    void BindCloseButton(CHUDWindow* button);

    std::int32_t labelId_ = 0;

private:
    void OnClose(CHUDEventArgs*);

    std::int32_t fading_ = 0;
    double fadeStart_ = 0.0;
};
