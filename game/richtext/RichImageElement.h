// A picture of a background style (type 3); a click fires 1015 with its custom data (GuiIntPairEvent).
#pragma once

#include "game/richtext/RichElement.h"
#include "hudlib/HUDImageRender.h"

struct CHUDBGStyle;

class RichImageElement : public RichElement {
public:
    static constexpr int kEventClick = 1015;

    ~RichImageElement() override;
    // The style's picture; (width, height) when both are given (not -1).
    void Init(RichParagraph* paragraph, int id, int width, int height);
    // Init as `source` was, with its custom data.
    void InitLike(const RichImageElement& source, RichParagraph* paragraph);
    void SetCustomData(std::int32_t value) { customData_ = value; }
    std::int32_t GetCustomData() const { return customData_; }
    // A dynamic background's picture may change under it.
    bool IsDynamic() const { return dynamic_ != 0; }

    std::wstring GetText() const override { return std::wstring(); }
    int GetLength() const override { return 1; }
    std::string GetMarkup() const override;
    void Draw(const HUD_POSITION& origin, const HUD_RECT& clip) override;
    void SetAlpha(int alpha) override;
    void OnLeftButtonDown(CHUDMouseMsg& msg) override;
    void OnLeftButtonUp(CHUDMouseMsg& msg) override;

private:
    CHUDImageRender picture_;
    std::int32_t id_ = 0;
    std::int32_t askedWidth_ = -1; // the size Init was given
    std::int32_t askedHeight_ = -1;
    const CHUDBGStyle* style_ = nullptr;
    std::int32_t dynamic_ = 0;
    std::int32_t leftPressed_ = 0;
    std::int32_t customData_ = 0;
};
