/*
 * Shows a buff from a snapshot: SetBuff stores the remaining seconds together with the HUD time,
 * and each Draw subtracts the time passed since then to decide whether the blink sprite shows. The
 * stack count is a text that is drawn only while the stack display is on.
 */
#include "game/slots/BuffSlotObject.h"

#include "datalayer/BuffInstance.h"
#include "datalayer/CBuffSpec.h"
#include "datalayer/GameData.h"
#include "game/hints/ObjectHints.h"
#include "game/richtext/RichTooltip.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDTextBlock.h"
#include "services/text/FormatText.h"

void BuffSlotObject::SetBuff(const BuffInstance* buff) {
    buff_ = buff;
    // With null only the pointer changes; the id, the times and the count text keep their earlier
    // values.
    if (!buff) return;
    buffId_ = buff->buffId;
    timed_ = buff->timeLimited;
    remaining_ = buff->RemainingSeconds();
    setTime_ = CHUDManager_Instance().GetTime();
    SetStackCount(buff->stackCount);
}

void BuffSlotObject::SetStackCount(int count) {
    // A count below 2 shows no number, so a text that already exists is emptied.
    if (count < 2) {
        if (countText_) SetCountText(L"");
        return;
    }
    std::wstring text;
    FormatTextW(text, L"%d", count);
    SetCountText(text);
    if (countText_) countText_->SetColor(kStackColour);
}

void BuffSlotObject::SetBlink(int flag) {
    if (mark_) mark_->Show(flag);
}

void BuffSlotObject::SetIconSize(const HUD_SIZE& size) {
    SlotObject::SetIconSize(size);
    if (mark_) mark_->SetSize(size);
}

void BuffSlotObject::UpdateBlink() {
    if (!mark_) return;
    bool blink = false;
    if (timed_) {
        const int elapsed = static_cast<int>(CHUDManager_Instance().GetTime() - setTime_);
        // With 60 seconds left at time 100, time 130 leaves 30 and no blink, and a redraw is
        // requested for 100 + 45 = 145, when 15 are left.
        blink = remaining_ - elapsed <= kBlinkSeconds;
        // The mark begins to blink once the buff is that close to its end.
        if (!blink) HUDRedrawBy(setTime_ + static_cast<float>(remaining_ - kBlinkSeconds));
    }
    mark_->Show(blink ? 1 : 0);
}

void BuffSlotObject::DrawTexts(const CHUDDrawContext& context) {
    if (stackDisplay_) SlotObject::DrawTexts(context);
}

void BuffSlotObject::Draw(const CHUDDrawContext& context) {
    UpdateBlink();
    DrawIcon(context);
    DrawTexts(context);
    DrawCentredSprite(mark_, context, false);
}

CHUDTipItem* BuffSlotObject::GetTooltip() {
    const BuffInstance* buff = buff_;
    // With an owner set, the stored buff is ignored: if the lookup finds nothing there is no
    // tooltip.
    if (ownerId_ != 0) buff = g_pBuffSpec ? g_pBuffSpec->ObjectHasBuff(ownerId_, lookupBuffId_) : nullptr;
    return buff ? ShowBuffHint(buff) : nullptr;
}
