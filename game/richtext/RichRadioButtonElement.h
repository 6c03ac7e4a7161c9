// A radio button in rich text (type 11), embedding its own control without a parent; the user value holds
// "rdat". A click fires 1016 (GuiTripleIntEvent1016: the state after the click, the id, the type).
#pragma once

#include <memory>

#include "game/richtext/RichElement.h"

class CHUDRadioButton;
class CHUDDrawContext;

class RichRadioButtonElement : public RichElement {
public:
    static constexpr int kEventClick = 1016;

    RichRadioButtonElement();
    ~RichRadioButtonElement() override;
    void Init(RichParagraph* paragraph, int id, int type, int bgStyle, int width, int height);
    CHUDRadioButton* GetButton() const { return button_.get(); }
    void SetCaption(const std::wstring& text);
    // The button's tip (mode 1); an empty text is ignored.
    void SetHint(const std::wstring& text);
    int GetControlId() const { return controlId_; }
    int GetControlType() const { return controlType_; }

    std::wstring GetText() const override { return std::wstring(); }
    int GetLength() const override { return 0; }
    std::string GetMarkup() const override { return std::string(); }
    void Draw(const HUD_POSITION& origin, const HUD_RECT& clip) override;
    virtual void DrawControl(const CHUDDrawContext& context);
    void OnLeftButtonDown(CHUDMouseMsg& msg) override;
    void OnLeftButtonUp(CHUDMouseMsg& msg) override;
    void OnRightButtonDown(CHUDMouseMsg&) override {}
    void OnRightButtonUp(CHUDMouseMsg&) override {}
    void OnLeftButtonDblClk(CHUDMouseMsg&) override {}
    void OnMouseMove(CHUDMouseMsg& msg) override;
    void OnMouseEnter(CHUDMouseMsg& msg) override;
    void OnMouseLeave() override;

private:
    std::unique_ptr<CHUDRadioButton> button_;
    int controlId_ = 0;
    int controlType_ = 0;
    int leftPressed_ = 0;
};
