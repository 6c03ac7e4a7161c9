// A link (type 2): a text shown through character parts, an id and custom data. A click fires 1006, a
// double click 1007, a right click 1008 and a Shift + left press 1009 on the document (GuiStringEvent).
#pragma once

#include "game/richtext/RichCompositeElement.h"

class RichLinkElement : public RichCompositeElement {
public:
    static constexpr int kEventClick = 1006;
    static constexpr int kEventDoubleClick = 1007;
    static constexpr int kEventRightClick = 1008;
    static constexpr int kEventShiftPress = 1009;

    void Init(const std::wstring& text, const CHUDFontStyle* font, RichParagraph* paragraph);
    void SetCustomData(std::int32_t value) { customData_ = value; }
    std::int32_t GetCustomData() const { return customData_; }
    void SetId(const std::string& id) { id_ = id; }
    const std::string& GetId() const { return id_; }
    const std::wstring& GetTemplate() const { return text_; }

    std::wstring GetText() const override { return text_; }
    int GetLength() const override { return TextLength(text_); }
    std::string GetMarkup() const override;
    void OnLeftButtonDown(CHUDMouseMsg& msg) override;
    void OnLeftButtonUp(CHUDMouseMsg& msg) override;
    void OnRightButtonDown(CHUDMouseMsg& msg) override;
    void OnRightButtonUp(CHUDMouseMsg& msg) override;
    void OnLeftButtonDblClk(CHUDMouseMsg& msg) override;
    void OnMouseMove(CHUDMouseMsg& msg) override;
    void OnMouseEnter(CHUDMouseMsg& msg) override;
    void OnMouseLeave() override;

private:
    void Fire(int eventId);

    std::string id_;
    std::wstring text_;
    std::int32_t customData_ = 0;
    std::int32_t leftPressed_ = 0;
    std::int32_t rightPressed_ = 0;
};
