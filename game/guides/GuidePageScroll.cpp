/*
 * Couples a scroll bar to a rich label: the label's vertical client offset is the negative of the
 * bar's position, so position 30 moves the content up by 30. Attaching sets no range and leaves
 * the bar hidden, so ResetGuideScrollBar has to follow once the label has its content, and again
 * when that changes.
 */
#include "game/guides/GuidePageScroll.h"

#include "game/richtext/RichDocument.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDContainer.h"
#include "hudlib/HUDScrollBar.h"

CHUDScrollBar* AttachGuideScrollBar(CHUDContainer* page, RichDocument* label, int width) {
    if (!page || !label) return nullptr;
    auto* bar = new CHUDScrollBar(page, -1, HUD_RECT(), true);
    const HUD_RECT& r = label->GetRect();
    // The width is the caller's if positive, else the bar's own, else 16.
    const int w = width > 0 ? width : bar->GetSize().width;
    CHUDWindow* window = bar;
    window->SetPos(HUD_POSITION(r.pos.x + r.size.width, r.pos.y));
    window->SetSize(HUD_SIZE(w > 0 ? w : 16, r.size.height));
    bar->Show(0);
    // The handler keeps the bare label pointer, so the label must outlive this binding.
    bar->BindNativeEvent(static_cast<void*>(label), HUDEvent::DragCursor, [label](CHUDEventArgs* args) {
        if (auto* value = dynamic_cast<CHUDValueEventArgs*>(args))
            label->SetClientOffset(HUD_POSITION(label->GetClientOffset().x, -value->value));
    });
    return bar;
}

void ResetGuideScrollBar(CHUDScrollBar* bar, RichDocument* label, int step) {
    if (!bar || !label) return;
    const int content = label->GetContentSize().height;
    const int height = label->GetSize().height;
    bar->SetRange(0, content, height, step);
    bar->Show(height < content ? 1 : 0);
    bar->SetPos(0);
    label->SetClientOffset(HUD_POSITION(0, 0));
}

bool WheelGuideLabel(CHUDScrollBar* bar, RichDocument* label, const CHUDMouseMsg& msg) {
    if (!bar || !label || !bar->IsVisible() || !label->GetRect().Contains(msg.point)) return false;
    bar->SetPos(bar->GetPos() - msg.wheelDelta);
    // The position is read back from the bar, so the content follows what the bar accepted, not
    // the raw sum.
    label->SetClientOffset(HUD_POSITION(label->GetClientOffset().x, -bar->GetPos()));
    return true;
}
