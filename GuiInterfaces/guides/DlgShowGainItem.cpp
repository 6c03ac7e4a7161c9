/*
 * Keeps a short queue of gained items, oldest first, and redraws it into the slots on each update.
 * Gain messages enter through OnMessage and AddGain, which stamps them with the clock; UpdateAt
 * then ages, fades and removes them and hides the dialog when the queue is empty. A map change or
 * an accepted login empties the queue at once. AddGainAt and UpdateAt take the time as a parameter
 * and must be given the same clock, since ages are differences between the two.
 */
#include "GuiInterfaces/guides/DlgShowGainItem.h"

#include <algorithm>
#include <string>

#include "GuiInterfaces/common/DialogControl.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemTemplate.h"
#include "engine/LTMessage.h"
#include "services/system/ClockHelpers.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"

namespace {

constexpr const char* kDlgShowGainItemLogFile = "DlgShowGainItem.cpp";
constexpr std::uint32_t kDlgShowGainItemMessages[] = {DlgShowGainItem::kMsgGainItem, DlgShowGainItem::kMsgGotoMap,
                                       DlgShowGainItem::kMsgLogin};
// Display order: the oldest gain in the first.
constexpr const char* kSlotNames[DlgShowGainItem::kSlotCount] = {"DlgGetItem_Slot4", "DlgGetItem_Slot3",
                                                                 "DlgGetItem_Slot2", "DlgGetItem_Slot1",
                                                                 "DlgGetItem_Slot"};
// Gains of any other item kind are dropped in AddGainAt and take no place in the queue.
constexpr std::int32_t kShownKinds[] = {9, 10, 11, 20, 23, 29, 30, 34, 45, 46, 55, 56, 58, 60, 61, 62, 68};

const ItemTemplate* FindItem(std::int32_t templateId) {
    return g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(templateId) : nullptr;
}

} // namespace

DlgShowGainItem::DlgShowGainItem() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    for (std::uint32_t id : kDlgShowGainItemMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgShowGainItem::OnMessage));
}

DlgShowGainItem::~DlgShowGainItem() {
    for (std::uint32_t id : kDlgShowGainItemMessages) DataLayer_Instance().Unsubscribe(id, this);
}

int DlgShowGainItem::OnInitDialog() {
    for (int k = 0; k < kSlotCount; ++k) {
        ZOR_BIND_DIALOG_CONTROL(HUDSlot, slots_[k], kSlotNames[k], kDlgShowGainItemLogFile);
        // The slots are display only: no hover tooltip and no dragging.
        slots_[k]->SetTooltipOnHover(0);
        slots_[k]->SetDraggable(0);
    }
    Show(0);
    return 1;
}

bool DlgShowGainItem::IsShownKind(std::int32_t kind) {
    return std::find(std::begin(kShownKinds), std::end(kShownKinds), kind) != std::end(kShownKinds);
}

void DlgShowGainItem::AddGain(std::int32_t templateId, std::int32_t count) {
    AddGainAt(templateId, count, static_cast<float>(GetTimeSeconds()));
}

void DlgShowGainItem::AddGainAt(std::int32_t templateId, std::int32_t count, float now) {
    const ItemTemplate* item = FindItem(templateId);
    if (!item || !IsShownKind(item->kind)) return;
    // The queue holds at most six entries, one more than there are slots. A seventh gain pushes
    // out the oldest, even if that one has not finished its time on screen.
    if (entries_.size() >= kMaxEntries) entries_.erase(entries_.begin());
    // The field order is templateId, arrival, fadeStart, alpha, count; the 0.0f means that the
    // fade has not begun.
    entries_.push_back({templateId, now, 0.0f, 255, count});
    Show(1);
}

void DlgShowGainItem::Update() {
    UpdateAt(static_cast<float>(GetTimeSeconds()));
}

void DlgShowGainItem::UpdateAt(float now) {
    // All slots are emptied before being refilled, so none keeps an icon from an earlier frame
    // when the queue has become shorter.
    if (!entries_.empty()) {
        for (HUDSlot* slot : slots_) {
            if (!slot) continue;
            slot->SetObject(nullptr);
            slot->Show(0);
        }
    }
    // Entry k in slot k. A removed entry's slot goes to the entry after it, in this same frame.
    std::size_t k = 0;
    // A sixth entry has no slot, and the loop ends before it. Its arrival time still counts, so
    // once it moves up it may have less than two seconds left before fading.
    for (auto it = entries_.begin(); it != entries_.end() && k < static_cast<std::size_t>(kSlotCount);) {
        GainedItemEntry& entry = *it;
        HUDSlot* slot = slots_[k];
        if (slot) {
            slot->Show(1);
            // Draws the alpha stored by an earlier frame; the value worked out below becomes
            // visible on the next update.
            SetSlotItem(slot, entry.templateId, entry.count, entry.alpha);
        }
        // For an arrival at 10.0 and a frame at 12.0, the fade starts at 12.0. At 13.0 alpha is
        // 255 - 60 = 195, at 14.0 it is 135, and just after 16.23 it drops below 1, which the cast
        // truncates to 0, and the entry goes.
        if (now - entry.arrival >= kShownSeconds) {
            if (entry.fadeStart == 0.0f) {
                entry.fadeStart = now;
            } else {
                const int alpha = static_cast<int>(255.0f - kFadePerSecond * (now - entry.fadeStart));
                // After a long gap between frames the result can be negative: five seconds into
                // the fade gives 255 - 300 = -45, which becomes 0 and removes the entry.
                entry.alpha = std::clamp(alpha, 0, 255);
                if (entry.alpha == 0) {
                    it = entries_.erase(it);
                    if (slot) {
                        slot->SetObject(nullptr);
                        slot->Show(0);
                    }
                    // Neither the iterator nor k advances: erase already returned the next entry,
                    // and that one now takes the same slot.
                    continue;
                }
            }
        }
        ++it;
        ++k;
    }
    if (entries_.empty()) Show(0);
}

void DlgShowGainItem::Clear() {
    entries_.clear();
    Show(0);
}

void DlgShowGainItem::SetSlotItem(HUDSlot* slot, std::int32_t templateId, std::int32_t count, std::int32_t alpha) {
    const ItemTemplate* item = FindItem(templateId);
    if (!item) {
        slot->SetObject(nullptr);
        slot->SetSlotEnabled(1);
        return;
    }
    // Read before SetObject replaces the object, so that the flags can be carried over to the new
    // one.
    const std::uint32_t flags = slot->GetObjectFlags();
    ItemSlotObject* object = MakeItemTemplateSlotObject(item);
    slot->SetObject(object);
    if (object) object->SetFlags(flags);
    slot->SetSlotEnabled(1);
    slot->SetAlpha(alpha);
    if (object) {
        object->SetAlpha(static_cast<std::uint8_t>(alpha));
        // A single item shows no number; a count of 3 shows "3".
        object->SetCountText(count > 1 ? std::to_wstring(count) : std::wstring());
    }
}

int DlgShowGainItem::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    // A login refused here returns before Clear, so the row stays as it is.
    if (messageId == kMsgLogin && RefuseCutIntake(messageId, "DlgShowGainItem")) return 1;
    switch (messageId) {
    case kMsgGainItem: {
        if (!reader) return 1;
        const auto templateId = static_cast<std::int32_t>(reader->TakeBits(32));
        const auto count = static_cast<std::int32_t>(reader->TakeBits(32));
        // Checked after both reads, so a message cut short in either field adds no entry.
        if (reader->Overrun()) return 1;
        AddGain(templateId, count);
        return 1;
    }
    case kMsgGotoMap:
    case kMsgLogin:
        Clear();
        return 1;
    default:
        return 0;
    }
}
