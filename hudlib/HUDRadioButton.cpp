/*
 * Keeps one button checked per group among the children of a container, and draws the button
 * either as a box image with a caption beside it or as a split-style background. A click goes
 * through SetCheck, which clears the others in the group, and then raises its notifications.
 * SetCheck on its own raises none. The caption's text block is made on first need, so code using
 * it has to allow for its absence.
 */
#include "hudlib/HUDRadioButton.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "hudlib/CHUDBGStyle.h"
#include "hudlib/CHUDColorStyle.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDClickNotify.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDContainer.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDTextBlock.h"

CHUDRadioButton::CHUDRadioButton(CHUDWindow* parent, int id, const HUD_RECT& rect)
    : CHUDWindow(kTypeId, parent, id, rect) {}

CHUDRadioButton::~CHUDRadioButton() {
    if (caption_) CHUDManager_Instance().ReleaseTextBlock(caption_);
    caption_ = nullptr;
}

// False means the manager gave no text block, and callers then leave the caption alone. The font
// is applied once, when the block is made.
bool CHUDRadioButton::EnsureCaption() {
    if (caption_) return true;
    caption_ = CHUDManager_Instance().CreateTextBlock(__FILE__, __LINE__);
    if (!caption_) return false;
    if (fontStyle_) caption_->SetFont(*fontStyle_);
    return true;
}

void CHUDRadioButton::SetCaption(const CHUDString& text) {
    MarkDrawChanged();
    if (!EnsureCaption()) return;
    format_ = forceTextCenter_ ? kCentredFormat : kCaptionFormat;
    caption_->SetFormat(format_);
    caption_->SetText(text.c_str());
}

// Null and empty text both end up as an empty caption.
void CHUDRadioButton::SetCaption(const char* utf8) {
    MarkDrawChanged();
    std::wstring wide;
    if (utf8 && *utf8) CHUDManager::Utf8ToWide(utf8, wide);
    SetCaption(wide);
}

const CHUDString& CHUDRadioButton::GetCaption() const {
    static const CHUDString kEmpty;
    return caption_ ? caption_->GetText() : kEmpty;
}

// The format is applied at once, which makes the text block even if no caption was set yet.
void CHUDRadioButton::SetForceTextCenter(std::int32_t flag) {
    MarkDrawChanged();
    forceTextCenter_ = flag;
    if (!EnsureCaption()) return;
    format_ = flag ? kCentredFormat : kCaptionFormat;
    caption_->SetFormat(format_);
}

void CHUDRadioButton::SetCheck(std::int32_t value) {
    MarkDrawChanged();
    checked_ = value;
    // Unchecking stops here. This also ends the recursion below, and it means a group can be left
    // with nothing checked.
    if (!value) return;
    auto* parent = dynamic_cast<CHUDContainer*>(parent_);
    if (!parent) return;
    // The loop runs over its own copy of the list, so a change to the container's children does
    // not upset the iteration.
    const std::vector<CHUDWindow*> siblings = parent->GetChildren();
    for (CHUDWindow* child : siblings) {
        if (child == this || child->GetTypeID() != kTypeId) continue;
        auto* radio = dynamic_cast<CHUDRadioButton*>(child);
        if (radio && radio->group_ == group_) radio->SetCheck(0);
    }
}

void CHUDRadioButton::OnLeftButtonUp(CHUDMouseMsg& msg) {
    CHUDWindow::OnLeftButtonUp(msg);
    // Clicking a checked button does not uncheck it and raises no further notification here.
    if (checked_) return;
    SetCheck(1);
    // Either notification may destroy the button, so the token is tested after each one, before
    // any member is used again.
    std::weak_ptr<const char> alive = GetLifeToken();
    FireClickNotify(this);
    if (alive.expired()) return;
    CHUDCheckEventArgs args(this, id_, HUDEvent::Checked);
    args.checked = 1;
    FireEvent(HUDEvent::Checked, args);
    if (alive.expired()) return;
    std::int32_t sound = 0;
    if (props_.GetInt("Sound_CheckTrue", sound)) CHUDManager_Instance().PlaySound(sound);
}

void CHUDRadioButton::OnLeftButtonDblClk(CHUDMouseMsg& msg) {
    CHUDWindow::OnLeftButtonDblClk(msg);
    CHUDEventArgs args(this, id_, HUDEvent::DoubleClick);
    FireEvent(HUDEvent::DoubleClick, args);
}

void CHUDRadioButton::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    const HUD_RECT rect = GetScreenRect();
    // Disabled wins over pressed, and pressed over hovered; the result picks both the colour and
    // the image piece.
    const int state = (context.drawState == kHUDStateDisable || !enabled_) ? kHUDStateDisable
                      : (state_ & kLeftPressed)                            ? 1
                      : (state_ & kHovered)                                ? 2
                                                                           : kHUDStateNormal;
    const CHUDColorStyle* colours = GetColorStyle();
    const std::uint32_t colour = colours ? colours->colors[0][state] : 0xFFFFFFFF;
    // The caption's clip starts as the button's own rectangle, while the box and background take
    // the caller's clip.
    HUD_RECT clip = rect;
    const bool captionVisible = caption_ && CHUDRenderer::ClipRect(clip, context.clip);
    if (forceSplitRender_) {
        background_.SetStyle(checked_ ? stylePlus_ : GetSplitStyle());
        background_.SetSize(rect.size);
        background_.SetState(state);
        background_.Draw(rect.pos, context.clip);
        if (captionVisible) {
            caption_->SetSize(rect.size);
            caption_->SetColor(colour);
            caption_->Draw(rect.pos, clip);
        }
    } else {
        const CHUDBGStyle* bg = GetBGStyle();
        // Row 1 holds the checked pieces and row 0 the unchecked ones. Without a style the size is
        // zero and the image null.
        const CHUDStylePiece* piece = bg ? &bg->items[checked_ ? 1 : 0][state] : nullptr;
        const HUD_SIZE image = piece ? HUD_SIZE(piece->width, piece->height) : HUD_SIZE();
        boxImage_.SetImage(bg ? bg->items[checked_ ? 1 : 0] : nullptr);
        boxImage_.SetMode(state);
        boxImage_.SetSize(image);
        // The box is centred in height: a 16-high image in a 30-high button starts 7 down.
        boxImage_.Draw(HUD_POSITION(rect.pos.x, rect.pos.y + (rect.size.height - image.height) / 2), context.clip);
        if (captionVisible) {
            caption_->SetSize(rect.size);
            caption_->SetColor(colour);
            // A caption beside the box stands level with it: its line is centred in the button's height as
            // the box is, whatever height the layout gives the button (a centred caption centres itself).
            const int down =
                forceTextCenter_ ? 0 : std::max(0, (rect.size.height - caption_->GetTextSize().height) / 2);
            // Beside a 16-wide box the caption starts at 18, and a 12-high text in a 30-high
            // button goes 9 down. Text taller than the button starts at the top.
            caption_->Draw(HUD_POSITION(rect.pos.x + (forceTextCenter_ ? 0 : image.width + 2), rect.pos.y + down),
                           clip);
        }
    }
    CHUDWindow::Draw(context);
}
