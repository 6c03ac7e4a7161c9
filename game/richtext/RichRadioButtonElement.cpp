#include "game/richtext/RichRadioButtonElement.h"

#include "game/richtext/GuiTripleIntEvent1016.h"
#include "game/richtext/RichDocument.h"
#include "hudlib/CHUDBGStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDTextBlock.h"

RichRadioButtonElement::RichRadioButtonElement() = default;
RichRadioButtonElement::~RichRadioButtonElement() = default;

void RichRadioButtonElement::Init(RichParagraph* paragraph, int id, int type, int bgStyle, int width, int height) {
    typeId_ = kRadioButton;
    paragraph_ = paragraph;
    controlId_ = id;
    controlType_ = type;
    HUD_RECT rect(0, 0, width, height);
    CHUDManager_Instance().ScaleRect(rect);
    size_ = rect.size;
    button_ = std::make_unique<CHUDRadioButton>(nullptr, -1, rect);
    const CHUDBGStyle* style = CHUDRes_Instance().GetBGStyle(bgStyle);
    if (!style) return;
    if (size_.width < 1 || size_.height < 1) size_ = HUD_SIZE(style->items[0][0].width, style->items[0][0].height);
    button_->SetBGStyle(style);
    button_->SetSize(size_);
    // The given size when both values are at least 1.
    if (width >= 1 && height >= 1) button_->SetSize(HUD_SIZE(width, height));
}

namespace {

// Picture buttons in a line are small (17 pixels for two characters): a first caption wider than its
// button is written in the small caption font, so that it stays on the button instead of running over
// the text beside it.
constexpr int kSmallCaptionFont = 1090;

int CaptionWidth(const std::wstring& text, const CHUDFontStyle* font) {
    CHUDTextBlock* block = CHUDManager_Instance().CreateTextBlock(__FILE__, __LINE__);
    if (!block) return 0;
    if (font) block->SetFont(*font);
    block->SetText(text);
    int width = block->GetTextSize().width;
    CHUDManager_Instance().ReleaseTextBlock(block);
    // Without glyphs (no font loaded) a character is taken as 12 pixels wide.
    if (width <= 0) width = static_cast<int>(text.size()) * 12;
    return width;
}

} // namespace

void RichRadioButtonElement::SetCaption(const std::wstring& text) {
    if (!button_) return;
    if (button_->GetCaption().empty() && !text.empty() &&
        CaptionWidth(text, button_->GetFontStyle()) > button_->GetSize().width)
        if (const CHUDFontStyle* small = CHUDRes_Instance().GetFontStyle(kSmallCaptionFont))
            button_->SetFontStyle(small);
    button_->SetCaption(text);
    button_->SetForceTextCenter(1);
}

void RichRadioButtonElement::SetHint(const std::wstring& text) {
    if (button_ && !text.empty()) button_->SetTips(text, 1);
}

void RichRadioButtonElement::Draw(const HUD_POSITION& origin, const HUD_RECT& clip) {
    CHUDDrawContext context;
    context.origin = origin + pos_;
    context.clip = clip;
    context.drawState = 0;
    DrawControl(context);
}

void RichRadioButtonElement::DrawControl(const CHUDDrawContext& context) {
    if (!button_) return;
    // The control has no parent: its screen position is its own position.
    button_->SetPos(context.origin);
    button_->Draw(context);
}

void RichRadioButtonElement::OnLeftButtonDown(CHUDMouseMsg& msg) {
    leftPressed_ = 1;
    inputResult_ = 1;
    if (button_) button_->OnLeftButtonDown(msg);
}

void RichRadioButtonElement::OnLeftButtonUp(CHUDMouseMsg& msg) {
    if (leftPressed_) {
        if (button_) button_->OnLeftButtonUp(msg);
        if (RichDocument* document = GetDocument()) {
            GuiTripleIntEvent1016 args(document->GetID(), kEventClick, controlId_, controlType_,
                                       button_ ? button_->GetCheck() : 0);
            document->FireEvent(kEventClick, args);
        }
    }
    leftPressed_ = 0;
    inputResult_ = 1;
}

void RichRadioButtonElement::OnMouseMove(CHUDMouseMsg& msg) {
    if (button_) button_->OnMouseMove(msg);
}

void RichRadioButtonElement::OnMouseEnter(CHUDMouseMsg& msg) {
    if (button_) button_->OnMouseEnter(msg);
}

void RichRadioButtonElement::OnMouseLeave() {
    if (button_) button_->OnMouseLeave();
}
