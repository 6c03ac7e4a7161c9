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

void CHUDChangeStamp::MarkDrawing() {
    if (unit_)
        unit_->mark = MarkUnit();
    else
        Mark();
}

void CHUDChangeStamp::RedrawBy(float time) {
    if (!redrawSet_ || time < redrawBy_) redrawBy_ = time;
    redrawSet_ = true;
    if (unit_) {
        if (!unit_->redrawSet || time < unit_->redrawBy) unit_->redrawBy = time;
        unit_->redrawSet = true;
        if (time <= -1.0e38f) unit_->drawsGameWork = true; // HUDRedrawNextFrame
        return;
    }
    if (!redrawAllSet_ || time < redrawAllBy_) redrawAllBy_ = time;
    redrawAllSet_ = true;
}

namespace {

// The unit slots: for each, the number of the unit's last walk and the frame walk that last showed the unit
// (walked or not), and the unit. A static object: units that go away after it (during static destruction)
// find it gone and leave it alone.
struct UnitSlot {
    std::uint32_t unitWalk = 0;
    std::uint32_t shownInWalk = 0;
    HUDDrawUnit* unit = nullptr;
};
bool g_slotsGone = false;
struct UnitSlots {
    std::vector<UnitSlot> slots;
    std::vector<std::uint32_t> free;
    ~UnitSlots() { g_slotsGone = true; }
};
UnitSlots& Slots() {
    static UnitSlots slots;
    return slots;
}
constexpr std::uint32_t kNoSlot = ~std::uint32_t{0};

} // namespace

bool HUDMarkUnitOfWalk(std::uint32_t slot, std::uint32_t unitWalk) {
    if (unitWalk == 0 || g_slotsGone || slot >= Slots().slots.size()) return false;
    HUDDrawUnit* unit = Slots().slots[slot].unit;
    if (!unit) return false;
    // Drawn by the unit's last walk, or by one before while the unit is being walked again.
    if (unit->lastWalk != unitWalk && CHUDChangeStamp::CurrentUnit() != unit) return false;
    unit->mark = CHUDChangeStamp::MarkUnit();
    return true;
}

bool HUDIsLastUnitWalk(std::uint32_t slot, std::uint32_t unitWalk) {
    if (unitWalk == 0 || g_slotsGone || slot >= Slots().slots.size()) return false;
    return Slots().slots[slot].unitWalk == unitWalk;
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
    if (!g_slotsGone && slot_ < Slots().slots.size()) Slots().slots[slot_] = UnitSlot{unitWalk_, walk_, unit};
}

void CHUDChangeStamp::UsesCursor() {
    if (unit_) unit_->usesCursor = true;
}

std::uint32_t CHUDChangeStamp::AcquireUnitSlot() {
    if (g_slotsGone) return kNoSlot;
    UnitSlots& table = Slots();
    if (!table.free.empty()) {
        const std::uint32_t slot = table.free.back();
        table.free.pop_back();
        return slot;
    }
    table.slots.emplace_back();
    return static_cast<std::uint32_t>(table.slots.size() - 1);
}

void CHUDChangeStamp::ReleaseUnitSlot(std::uint32_t slot) {
    if (g_slotsGone || slot >= Slots().slots.size()) return;
    Slots().slots[slot] = UnitSlot{};
    Slots().free.push_back(slot);
}

void CHUDChangeStamp::UnitShown(std::uint32_t slot) {
    if (!g_slotsGone && slot < Slots().slots.size()) Slots().slots[slot].shownInWalk = walk_;
}

bool CHUDChangeStamp::UnitWalkOnScreen(std::uint32_t slot, std::uint32_t unitWalk) {
    if (unitWalk == 0 || g_slotsGone || slot >= Slots().slots.size()) return false;
    const UnitSlot& shown = Slots().slots[slot];
    return shown.unitWalk == unitWalk && shown.shownInWalk == walk_;
}
