// A check box in rich text (type 10), embedding its own control without a parent. A click toggles the box
// and fires 1016 (GuiTripleIntEvent1016: the state after the click, the id, the type).
#pragma once

#include <memory>

#include "game/richtext/RichElement.h"

class CHUDCheckBox;
class CHUDDrawContext;

class RichCheckBoxElement : public RichElement {
public:
    static constexpr int kEventClick = 1016;

    RichCheckBoxElement();
    ~RichCheckBoxElement() override;
    void Init(RichParagraph* paragraph, int id, int type, int bgStyle, int width, int height);
    CHUDCheckBox* GetCheckBox() const { return box_.get(); }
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
    std::unique_ptr<CHUDCheckBox> box_;
    int controlId_ = 0;
    int controlType_ = 0;
    int leftPressed_ = 0;
};
