// The makers of slot objects. Each takes a new object of its kind from the pooled object factory, fills it
// and returns it with reference count 0, or returns null (making nothing) when its input is null or the
// template it needs is not found.
#pragma once

struct ActionSlotRecord;
struct ActivityRecord;
using ActivityProgressRecord = ActivityRecord;
struct BuffInstance;
struct ConsignmentGoodsRecord;
struct FellowInnateEntry;
struct GangTechnologyRecord;
struct ItemInstanceRecord;
struct ItemTemplate;
struct LearnedSpell;
struct MallGoodsRecord;
struct PartnerRecord;
struct RewardRecord;
struct SpellTemplate;
struct TrumpRecord;
class ActivitySlotObject;
class BuffSlotObject;
class FellowSlotObject;
class GangTechnologySlotObject;
class ItemSlotObject;
class RewardSlotObject;
class SpellSlotObject;

namespace SlotSprites {
constexpr const char* kIconMark = "HUD\\Sprite\\iconmark.spr";
constexpr const char* kGainEquip = "hud\\Sprite\\ICONSpr\\GainEquipIconSpr.spr";
constexpr const char* kSpellButton = "fx\\FXSPRITE\\main_hud_spell_btn02c.spr";
constexpr const char* kBuffBlink = "HUD\\Sprite\\BUFFSpr\\BUFFSpr.spr";
constexpr int kOtherRewardIcon = 60206;
} // namespace SlotSprites

ItemSlotObject* MakeItemSlotObject(const ItemInstanceRecord* item, int mode);
ItemSlotObject* MakeItemTemplateSlotObject(const ItemTemplate* item);
ItemSlotObject* MakeItemEntrySlotObject(const PartnerRecord* entry, const ItemInstanceRecord* item);
ItemSlotObject* MakeTrumpSlotObject(const ItemInstanceRecord* item, const TrumpRecord* trump);
ItemSlotObject* MakeTrumpGuidSlotObject(const ItemInstanceRecord* item, const TrumpRecord* trump);
ItemSlotObject* MakeTemplateItemSlotObject(const MallGoodsRecord* goods);
ItemSlotObject* MakeShopItemSlotObject(const ItemTemplate* item);
ItemSlotObject* MakeGoodsSlotObject(const ConsignmentGoodsRecord* goods);
SpellSlotObject* MakeSpellButtonSlotObject(const SpellTemplate* spell);
SpellSlotObject* MakeSpellSlotObject(const LearnedSpell* spell);
RewardSlotObject* MakeRewardSlotObject(const RewardRecord* reward);
RewardSlotObject* MakeActionSlotObject(const ActionSlotRecord* action);
BuffSlotObject* MakeBuffSlotObject(const BuffInstance* buff, int stackDisplay);
ActivitySlotObject* MakeActivitySlotObject(const ActivityProgressRecord* record);
GangTechnologySlotObject* MakeGangTechnologySlotObject(const GangTechnologyRecord* record);
FellowSlotObject* MakeFellowSlotObject(const FellowInnateEntry* entry);

// The grade frame sprite file of an item (category 1 equipment, 2 trump, 3 other), or null.
const char* GetSlotGradeFrame(const ItemTemplate* item, const ItemInstanceRecord* instance, const TrumpRecord* trump);
