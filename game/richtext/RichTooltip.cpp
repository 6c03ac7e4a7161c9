/*
 * Sizes a frame around a rich document and draws both with an optional corner icon. Init comes
 * first, then style, content and icon in turn; SetContent and a later SetIcon end in UpdateSize,
 * which wraps the body and derives the frame from it. Draw relies on the sizes and places computed
 * there. The tooltip owns its document and deletes it in the destructor.
 */
#include "game/richtext/RichTooltip.h"

#include "game/common/PooledObjectFactory.h"
#include "game/richtext/RichDocument.h"
#include "hudlib/CHUDBGStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"

RichTooltip::RichTooltip() = default;

RichTooltip::~RichTooltip() {
    delete document_;
    document_ = nullptr;
}

void RichTooltip::Init(int bodyWidth) {
    bodyWidth_ = bodyWidth;
    SetStyle(CHUDRes_Instance().GetSplitStyle(10000));
    document_ = nullptr;
    valid_ = 1;
}

void RichTooltip::SetStyle(const CHUDSplitStyle* style) {
    style_ = style;
    frame_.SetStyle(style);
}

// An unknown style sets the icon's size to 0 by 0, and UpdateSize then reserves no corner room for
// it.
void RichTooltip::SetIcon(int bgStyleId) {
    if (!icon_) icon_ = std::make_unique<CHUDImageRender>();
    if (const CHUDBGStyle* style = CHUDRes_Instance().GetBGStyle(bgStyleId))
        icon_->SetImage(style->items[0]);
    else
        icon_->SetSize(HUD_SIZE(0, 0));
    // The body's first lines make way for the icon.
    if (document_) UpdateSize();
}

RichDocument* RichTooltip::SetContent(const std::string& markup) {
    if (!document_) {
        // The scaled width is cut to whole pixels: 200 at a scale of 1.5 gives 300.
        const int width = static_cast<int>(static_cast<float>(bodyWidth_) * CHUDManager_Instance().GetScaleFactor());
        document_ = new RichDocument(nullptr, -1, HUD_RECT(0, 0, width, 0));
    }
    document_->AppendMarkup(markup);
    UpdateSize();
    return document_;
}

void RichTooltip::UpdateSize() {
    const int width = static_cast<int>(static_cast<float>(bodyWidth_) * CHUDManager_Instance().GetScaleFactor());
    if (document_) {
        // The icon sits in the body's upper right corner: the lines beside it end short of it.
        HUD_SIZE room;
        if (icon_ && icon_->GetSize().width > 0 && icon_->GetSize().height > 0)
            room = HUD_SIZE(icon_->GetSize().width + kIconGap, icon_->GetSize().height);
        // Width and corner room go in before the content height is read, because both decide where
        // lines wrap and so how tall the body is.
        document_->SetSize(HUD_SIZE(width, document_->GetSize().height));
        document_->SetCornerRoom(room);
    }
    const HUD_SIZE body(width, document_ ? document_->GetContentSize().height : 0);
    if (document_) document_->SetSize(body);
    frame_.SetState(0);
    const HUD_SIZE borders = frame_.GetBorderSize();
    size_ = body + borders;
    frame_.SetSize(size_);
    // The body sits at the frame's piece (1, 1), read after the frame has its new size.
    if (document_) document_->SetPos(frame_.GetPieceRect(1, 1).pos);
}

int RichTooltip::Draw(const HUD_POSITION& pos) {
    CHUDRenderer& renderer = CHUDRenderer_Instance();
    // Read before the depth is changed, so that the end of Draw can hand it to
    // RestoreTooltipDepth; a return added in between would skip that.
    const float saved = renderer.GetDepth();
    renderer.LockDepth();
    renderer.SetDepth(kDepth);
    const HUD_RECT screen = CHUDManager_Instance().GetScreenRect();
    frame_.Draw(pos, screen);
    if (document_) {
        CHUDDrawContext context;
        context.origin = pos;
        context.clip = screen;
        document_->Draw(context);
    }
    if (icon_) {
        // The icon's right edge meets the left edge of piece (0, 2) and its top lies one piece
        // height down: with that piece at x 210, an icon 32 wide starts at x 178.
        const HUD_RECT corner = frame_.GetPieceRect(0, 2);
        icon_->Draw(HUD_POSITION(pos.x + corner.pos.x - icon_->GetSize().width, pos.y + corner.size.height), screen);
    }
    RestoreTooltipDepth(saved);
    return 1;
}

void RichTooltip::GiveBack() {
    PooledObjectFactory::DeleteTooltipItem(this);
}
