#include "services/system/RecordAccessors.h"

#include "datalayer/ItemTemplate.h"

namespace {

int LowByte(int index) { return index & 0xFF; }

}  // namespace

std::int32_t GetItemPairValue(const ItemTemplate* item, int index) {
    return item != nullptr ? item->PairValue(LowByte(index)) : 0;
}

float GetItemPairRate(const ItemTemplate* item, int index) {
    return item != nullptr ? item->PairRate(LowByte(index)) : 0.0f;
}
