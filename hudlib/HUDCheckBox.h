// A check box: a box glyph (the background style's first item unchecked, second checked) and an
// optional caption beside it or centred; either mouse button toggles it.
#pragma once

#include <cstdint>

#include "hudlib/HUDImageRender.h"
#include "hudlib/HUDString.h"
#include "hudlib/HUDWindow.h"

class CHUDTextBlock;

class CHUDCheckBox : public CHUDWindow {
public:
    static constexpr int kTypeId = 5;
    static constexpr std::uint32_t kCaptionFormat = 8;
    static constexpr std::uint32_t kCentredFormat = 2312;

    CHUDCheckBox(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDCheckBox() override;

    void OnLeftButtonUp(CHUDMouseMsg& msg) override;
    void OnRightButtonUp(CHUDMouseMsg& msg) override;
    void Draw(const CHUDDrawContext& context) override;
    void SetAlpha(int alpha) override;

    void SetCaption(const CHUDString& text);
    const CHUDString& GetCaption() const;
    // Only with a caption block: stores the flag and sets the caption's format.
    void SetForceTextCenter(std::int32_t flag);
    std::int32_t GetForceTextCenter() const { return forceTextCenter_; }
    // Stores the value (no event, no sound) and answers it.
    std::int32_t SetCheck(std::int32_t value);
    std::int32_t GetCheck() const { return checked_; }
    std::uint32_t GetCaptionFormat() const { return format_; }

private:
    // Toggles with the sound of the state before; answers the new state.
    std::int32_t Toggle();

    std::int32_t checked_ = 0;
    std::int32_t forceTextCenter_ = 0;
    CHUDTextBlock* caption_ = nullptr;
    std::uint32_t format_ = kCaptionFormat;
    CHUDImageRender boxImage_;
};
