// What putting on a piece of equipment or a trump changes: one line per attribute that differs between the
// new item and the one it replaced (a missing item counts as all zeros), in the order the equipment page
// shows them over the character model.
#pragma once

#include <cstdint>
#include <vector>

struct ItemInstanceRecord;

struct EquipChangeLine {
    const char* key = nullptr; // the text key, formatted with the difference
    float difference = 0.0f;
};

// Differences at or below this size are not shown.
constexpr float kEquipChangeThreshold = 0.001f;

// Power, fight value, the attack of the player's school and the 17 attribute rows (the other school's
// rows skipped). Nothing without a new item or its template. Lines at or below the threshold are left out.
std::vector<EquipChangeLine> ComputeEquipChangeLines(const ItemInstanceRecord* newItem,
                                                     const ItemInstanceRecord* replaced, bool physical);
// The five trump figures that differ; nothing when the new item has no trump record.
std::vector<EquipChangeLine> ComputeTrumpChangeLines(const ItemInstanceRecord* newItem,
                                                     const ItemInstanceRecord* replaced);
