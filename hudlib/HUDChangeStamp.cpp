#include "hudlib/HUDChangeStamp.h"

#include <cstdlib>
#include <cstring>

#include "hudlib/HUDDrawUnit.h"
#include "hudlib/HUDManager.h"

namespace {

// On in the sanitizer build; elsewhere when the environment asks for it (a test that runs the module).
bool VerifyByDefault() {
#ifdef ZOR_HUD_VERIFY_MARKS
    return true;
#else
    const char* value = std::getenv("ZOR_HUD_VERIFY_MARKS");
    return value && *value && std::strcmp(value, "0") != 0;
#endif
}

} // namespace

bool CHUDChangeStamp::verify_ = VerifyByDefault();

void CHUDChangeStamp::NoteMissedMark(const std::string& what) {
    ++missed_;
    lastMiss_ = what;
    CHUDManager_Instance().DebugPrintLine("HUD frame changed without a change mark: " + what);
}

void CHUDChangeStamp::RedrawBy(float time) {
    if (!redrawSet_ || time < redrawBy_) redrawBy_ = time;
    redrawSet_ = true;
    if (unit_) {
        if (!unit_->redrawSet || time < unit_->redrawBy) unit_->redrawBy = time;
        unit_->redrawSet = true;
        return;
    }
    if (!redrawAllSet_ || time < redrawAllBy_) redrawAllBy_ = time;
    redrawAllSet_ = true;
}

namespace {

// The unit in each slot, noted when it is walked (never destroyed: units may go away during static
// destruction).
std::vector<HUDDrawUnit*>& SlotUnits() {
    static auto* units = new std::vector<HUDDrawUnit*>;
    return *units;
}

} // namespace

bool HUDMarkUnitOfWalk(std::uint32_t slot, std::uint32_t unitWalk) {
    std::vector<HUDDrawUnit*>& units = SlotUnits();
    if (unitWalk == 0 || slot >= units.size() || !units[slot]) return false;
    // Drawn by the unit's last walk, or by the one before while the unit is being walked again.
    if (units[slot]->lastWalk != unitWalk && CHUDChangeStamp::CurrentUnit() != units[slot]) return false;
    units[slot]->mark = CHUDChangeStamp::MarkUnit();
    return true;
}

void CHUDChangeStamp::BeginUnit(HUDDrawUnit* unit) {
    unit_ = unit;
    if (!unit) {
        slot_ = 0;
        unitWalk_ = 0;
        return;
    }
    unit->redrawSet = false;
    unit->usesCursor = false;
    if (++unitWalks_ == 0) ++unitWalks_; // 0 means "no unit"
    unitWalk_ = unitWalks_;
    unit->lastWalk = unitWalk_;
    slot_ = unit->slot;
    if (slot_ < Slots().size()) Slots()[slot_] = Slot{unitWalk_, walk_};
    std::vector<HUDDrawUnit*>& units = SlotUnits();
    if (units.size() <= slot_) units.resize(slot_ + 1, nullptr);
    units[slot_] = unit;
}

void CHUDChangeStamp::UsesCursor() {
    if (unit_) unit_->usesCursor = true;
}

std::uint32_t CHUDChangeStamp::AcquireUnitSlot() {
    std::vector<std::uint32_t>& free = FreeSlots();
    if (!free.empty()) {
        const std::uint32_t slot = free.back();
        free.pop_back();
        return slot;
    }
    Slots().emplace_back();
    return static_cast<std::uint32_t>(Slots().size() - 1);
}

void CHUDChangeStamp::ReleaseUnitSlot(std::uint32_t slot) {
    if (slot >= Slots().size()) return;
    Slots()[slot] = Slot{};
    if (slot < SlotUnits().size()) SlotUnits()[slot] = nullptr;
    FreeSlots().push_back(slot);
}
