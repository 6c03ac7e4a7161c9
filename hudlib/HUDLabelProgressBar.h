// A label followed by a progress bar (caption shown, cursor hidden), with enter and leave events.
#pragma once

#include "hudlib/HUDContainer.h"
#include "hudlib/HUDString.h"

class CHUDLabel;
class CHUDProgressBar;

class CHUDLabelProgressBar : public CHUDContainer {
public:
    static constexpr int kTypeId = 16;
    static constexpr int kLabelId = 5001;
    static constexpr int kBarId = 5002;

    CHUDLabelProgressBar(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDLabelProgressBar() override;

    // Only the window's own hover state: the children get no mouse moves.
    void OnMouseMove(CHUDMouseMsg& msg) override;
    void OnMouseEnter(CHUDMouseMsg& msg) override;
    void OnMouseLeave() override;
    void Draw(const CHUDDrawContext& context) override;

    void SetText(const CHUDString& text);
    void SetLabelSize(const HUD_SIZE& size);
    void SetBarSize(const HUD_SIZE& size);
    // The bar right after the label, centred vertically.
    void Layout();
    CHUDLabel* GetLabel() const { return label_; }
    CHUDProgressBar* GetBar() const { return bar_; }

private:
    CHUDLabel* label_ = nullptr;
    CHUDProgressBar* bar_ = nullptr;
};
