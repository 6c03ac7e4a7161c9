/*
 * Shows a target's buffs in a fixed grid of slots. OnLayoutLoaded collects the slots and hides
 * them, Fill puts buff objects into them and shows them, and Clear undoes that. Fill does not
 * empty slots left from an earlier target, so Clear has to run before it when the target or its
 * buffs change.
 */
#include "GuiInterfaces/combat/PanelTargetBuff.h"

#include "game/slots/BuffSlotObject.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/BuffInstance.h"
#include "datalayer/CBuffSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/SpellEffectTemplate.h"
#include "game/common/SharedChecks.h"
#include "hudlib/HUDWindow.h"
#include "platform/Format.h"

namespace {
constexpr const char* kSlotInUse = "SLOT_IN_USED";
} // namespace

PanelTargetBuff::PanelTargetBuff(CHUDWindow* parent) : CHUDPanel(parent) {}

bool PanelTargetBuff::OnLayoutLoaded() {
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            // Row and column both count from 0, so the last slot is "Buff_1_11". One window that
            // is absent or not a slot fails the whole layout.
            CHUDWindow* window = FindWindowByName(platform::FormatNarrow("Buff_%d_%d", row, column));
            HUDSlot* slot = window && window->GetTypeID() == HUDSlot::kTypeId ? dynamic_cast<HUDSlot*>(window) : nullptr;
            if (!slot) return false;
            slot->SetDraggable(0);
            slot->Show(0);
            slots_[row][column] = slot;
        }
    return true;
}

HUDSlot* PanelTargetBuff::GetSlot(int row, int column) const {
    return row >= 0 && row < kRows && column >= 0 && column < kColumns ? slots_[row][column] : nullptr;
}

void PanelTargetBuff::Clear() {
    for (auto& row : slots_)
        for (HUDSlot* slot : row) {
            // Entries are null until the layout has loaded, so clearing early is harmless.
            if (!slot) continue;
            slot->SetObject(nullptr);
            slot->Show(0);
            // Takes back the mark that Fill sets on each slot it uses.
            slot->GetPropDynamic().SetBool(kSlotInUse, false);
        }
}

void PanelTargetBuff::Fill(std::uint64_t objectId) {
    const std::vector<BuffInstance>* buffs = g_pBuffSpec ? g_pBuffSpec->GetObjectBuff(objectId) : nullptr;
    // An object without a buff list leaves the slots as they are.
    if (!buffs) return;
    for (int row = 0; row < kRows; ++row) {
        CHUDWindow* windows[kColumns];
        // PickBuffSlot works on plain windows, so the row is copied into an array of the base type
        // and the result is cast back to a slot.
        for (int column = 0; column < kColumns; ++column) windows[column] = slots_[row][column];
        for (const BuffInstance& buff : *buffs) {
            const SpellEffectTemplate* effect = buff.Effect();
            // The whole list is walked once per row; a buff whose debuff value is 1 is skipped in
            // the pass for row 0, and any other value is skipped in the pass for row 1.
            if (!effect || IsBuffHidden(&buff) || (effect->debuff == 1) != (row == 1)) continue;
            auto* slot = dynamic_cast<HUDSlot*>(PickBuffSlot(windows, kColumns));
            // Leaves only the buff loop, so a full row 0 does not keep row 1 from being filled.
            if (!slot) break;
            BuffSlotObject* object = MakeBuffSlotObject(&buff, 0);
            if (object) {
                object->SetOwner(objectId, buff.buffId);
                object->SetIconSize(slot->GetSize());
            }
            slot->SetObject(object);
            slot->SetWindowData(effect->order <= 0 ? 1 : 0);
            slot->GetPropDynamic().SetBool(kSlotInUse, true);
            slot->Show(1);
        }
    }
}
