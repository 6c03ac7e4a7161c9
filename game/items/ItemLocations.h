// Where items lie: container numbers, and the equipment kinds (places on the character) with the groups
// of places some kinds share.
#pragma once

struct ItemInstanceRecord;

namespace ItemContainer {
constexpr int kEquipment = 1;
constexpr int kBag = 2;
constexpr int kStorage = 4;
constexpr int kTrade = 5;
constexpr int kShortcutBar = 7;
constexpr int kShop = 10;
constexpr int kStall = 19;
constexpr int kGangStorage = 21;
constexpr int kSaleAgent = 27;
constexpr int kMail = 36;
constexpr int kSplit = 39;
constexpr int kAssistant = 47;
constexpr int kBagSlots = 100;
constexpr int kPartnerPlace = 14;   // equipment slot of the partner item (item kind 47)
constexpr int kFashionPlace = 18;   // equipment slot of item kinds 24 to 28
} // namespace ItemContainer

// Places a kind fills: 2 for kinds 9, 10, 16 and 17, 3 for kinds 11 to 13, 1 for any other kind.
int GetEquipSlotCount(int equipKind);
// The size of the group a kind starts: 2 for 9 and 16, 3 for 11, 0 for the kinds inside a group (10, 12,
// 13, 17), 1 otherwise.
int GetEquipGroupSize(int equipKind);
// The first kind of the kind's group (9, 11 or 16), else the kind itself.
int GetEquipGroupStart(int equipKind);
// The equipment slot of the kind's place i.
int GetEquipPlace(int equipKind, int i);
// The item worn at the kind's place i, or null.
const ItemInstanceRecord* GetEquippedItem(int equipKind, int i);
