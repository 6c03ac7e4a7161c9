// The new-skill notice of the world screen ("DlgSkillGet.xml"): three shining slots showing the spells
// the player has just gained, newest first. A spell leaves the notice in the frame after it was dragged
// anywhere or right-clicked; dropped on the shortcut bar or an assistant spell slot it is placed there.
// The dialog is shown exactly while a slot is filled.
#pragma once

#include <cstdint>
#include <deque>

#include "hudlib/HUDDialog.h"

namespace engine {
class MessageReader;
}
class CHUDDragArgs;
class CHUDEventArgs;
class HUDSlot;

class DlgSkillGet : public CHUDDialog {
public:
    static constexpr int kSlotCount = 3;
    static constexpr std::size_t kMaxListed = 20;
    static constexpr std::int32_t kContainer = 6;

    // Becomes the module-wide instance.
    DlgSkillGet();
    ~DlgSkillGet() override;
    DlgSkillGet(const DlgSkillGet&) = delete;
    DlgSkillGet& operator=(const DlgSkillGet&) = delete;

    int OnInitDialog() override;
    void Update() override;

    // Puts the book position at the front (nothing for a negative one or while the list is full).
    void AddSpell(std::int32_t bookPosition);
    // Fills the slots from the front of the list and shows the dialog while one is filled.
    void Refresh();
    // Removes the pending position, if any, as the frame does before drawing.
    void RunPendingRemoval();

    const std::deque<std::int32_t>& GetList() const { return list_; }
    std::int32_t GetPendingRemoval() const { return pending_; }
    HUDSlot* GetSlot(int index) const { return index >= 0 && index < kSlotCount ? slots_[index] : nullptr; }

    void OnSlotRightClick(CHUDEventArgs* args);
    void OnSlotDragEnd(CHUDEventArgs* args);
    void OnSlotDragOver(CHUDDragArgs* args);
    void OnSlotDrop(CHUDDragArgs* args);

private:
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    HUDSlot* slots_[kSlotCount] = {};
    std::deque<std::int32_t> list_;
    std::int32_t pending_ = -1;
};

// Null while the dialog does not exist.
extern DlgSkillGet* g_pDlgSkillGet;
