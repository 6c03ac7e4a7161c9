// A radio button: checking it unchecks the buttons of its group among its parent's children. Drawn as
// a box glyph with its caption beside it, level with the box, or over a split style (a second one while
// checked).
#pragma once

#include <cstdint>

#include "hudlib/HUDImageRender.h"
#include "hudlib/HUDSplitRender.h"
#include "hudlib/HUDString.h"
#include "hudlib/HUDWindow.h"

class CHUDTextBlock;
struct CHUDSplitStyle;

class CHUDRadioButton : public CHUDWindow {
public:
    static constexpr int kTypeId = 31;
    static constexpr std::uint32_t kCaptionFormat = 8;
    static constexpr std::uint32_t kCentredFormat = 2312;

    CHUDRadioButton(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDRadioButton() override;

    void OnLeftButtonUp(CHUDMouseMsg& msg) override;
    void OnLeftButtonDblClk(CHUDMouseMsg& msg) override;
    void Draw(const CHUDDrawContext& context) override;

    void SetCaption(const CHUDString& text);
    void SetCaption(const char* utf8);
    const CHUDString& GetCaption() const;
    // Stores the flag, makes the caption block when missing and sets its format.
    void SetForceTextCenter(std::int32_t flag);
    std::int32_t GetForceTextCenter() const { return forceTextCenter_; }
    void SetForceSplitRender(std::int32_t flag) { Change(forceSplitRender_, flag); }
    std::int32_t GetForceSplitRender() const { return forceSplitRender_; }
    void SetStylePlus(const CHUDSplitStyle* style) { Change(stylePlus_, style); }
    const CHUDSplitStyle* GetStylePlus() const { return stylePlus_; }
    void SetGroup(std::int32_t group) { Change(group_, group); }
    std::int32_t GetGroup() const { return group_; }
    // Checking unchecks the siblings of the same group silently; no event, no sound.
    void SetCheck(std::int32_t value);
    std::int32_t GetCheck() const { return checked_; }
    std::uint32_t GetCaptionFormat() const { return format_; }

private:
    bool EnsureCaption();

    CHUDTextBlock* caption_ = nullptr;
    std::int32_t checked_ = 0;
    std::int32_t group_ = 0;
    std::int32_t forceTextCenter_ = 0;
    std::int32_t forceSplitRender_ = 0;
    const CHUDSplitStyle* stylePlus_ = nullptr;
    std::uint32_t format_ = kCaptionFormat;
    CHUDImageRender boxImage_;
    CHUDSplitRender background_;
};
