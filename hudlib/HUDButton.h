// A push button: pressed, hover, disabled and normal looks from its split style (or its background
// style's first item), an optional centred caption, and click events for either mouse button.
#pragma once

#include <cstdint>

#include "hudlib/HUDImageRender.h"
#include "hudlib/HUDSplitRender.h"
#include "hudlib/HUDString.h"
#include "hudlib/HUDWindow.h"

class CHUDTextBlock;

class CHUDButton : public CHUDWindow {
public:
    static constexpr int kTypeId = 4;
    static constexpr std::uint32_t kCaptionFormat = 2312;

    CHUDButton(CHUDWindow* parent, int id, const HUD_RECT& rect);
    CHUDButton(int typeId, CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDButton() override;

    void OnLeftButtonDown(CHUDMouseMsg& msg) override;
    void OnLeftButtonUp(CHUDMouseMsg& msg) override;
    void OnRightButtonDown(CHUDMouseMsg& msg) override;
    void OnRightButtonUp(CHUDMouseMsg& msg) override;
    void OnMouseEnter(CHUDMouseMsg& msg) override;
    void OnMouseLeave() override;
    void Draw(const CHUDDrawContext& context) override;
    void SetAlpha(int alpha) override;

    // Makes the caption block on first use; 0 when no block can be had.
    int SetCaption(const CHUDString& text);
    const CHUDString& GetCaption() const;
    void SetForceBGRender(std::int32_t flag) { Change(forceBGRender_, flag); }
    std::int32_t GetForceBGRender() const { return forceBGRender_; }
    // Fires 127 (hook and native handler) and then 107; nothing when the button is disabled.
    void Click();
    // The look the button draws in: 0 normal, 1 pressed, 2 hover, 3 disabled.
    int GetDrawState(const CHUDDrawContext& context) const;
    CHUDTextBlock* GetCaptionBlock() const { return caption_; }

protected:
    void PlayPropertySound(const char* name);

private:
    CHUDTextBlock* caption_ = nullptr;
    std::int32_t forceBGRender_ = 0;
    CHUDSplitRender background_;
    CHUDImageRender backgroundImage_;
};
