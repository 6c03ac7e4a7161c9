// The tooltips of the item family, of item comparison and of activities. The Append forms add a whole
// document to the output and answer 1 when the item tooltip builder produced text (else 0: the caller
// discards the output); the Show forms make a rich tooltip (reference count 0) or answer null.
#pragma once

#include <cstdint>
#include <string>

struct ConsignmentGoodsRecord;
struct ItemAttributeRecord;
struct ItemInstanceRecord;
struct ItemTemplate;
struct MallGoodsRecord;
struct PartnerRecord;
struct ShopGoodsRecord;
struct TemplateItemRecord;
struct TrumpRecord;
class CHUDTipItem;
class RichTooltip;
class SlotObject;

int AppendItemTemplateHint(std::string& out, const ItemTemplate* item, const ItemAttributeRecord* source);
int AppendGoodsHint(std::string& out, const ShopGoodsRecord* goods);
int AppendTemplateItemHint(std::string& out, const TemplateItemRecord* record);
// A consignment goods entry (an item link of kind 4): its item's template with the entry's existence time.
int AppendItemEntryHint(std::string& out, const ConsignmentGoodsRecord* entry);
// A mall goods record (an item link of kind 5): the template item it names, with its own time limit.
int AppendItemRecordHint(std::string& out, const MallGoodsRecord* record);
int AppendItemInstanceHint(std::string& out, const ItemInstanceRecord* item, int equipped, std::uint8_t viewedPlayer);
int AppendTrumpHint(std::string& out, const ItemInstanceRecord* item, const TrumpRecord* trump, int equipped);
int AppendFellowHint(std::string& out, const ItemInstanceRecord* item, const PartnerRecord* fellow, int equipped);

RichTooltip* ShowItemTemplateHint(const ItemTemplate* item, const ItemAttributeRecord* source);
RichTooltip* ShowTemplateItemHint(const TemplateItemRecord* record);
RichTooltip* ShowGoodsHint(const ShopGoodsRecord* goods);
RichTooltip* ShowItemInstanceHint(const ItemInstanceRecord* item, int equipped, std::uint8_t viewedPlayer);
RichTooltip* ShowTrumpHint(const ItemInstanceRecord* item, const TrumpRecord* trump, int equipped);
RichTooltip* ShowFellowHint(const ItemInstanceRecord* item, const PartnerRecord* fellow, int equipped);
// The hovered object's tooltip beside those of the items worn in the same equipment kind; null when the
// object gives no tooltip.
CHUDTipItem* ShowCompareHint(SlotObject* object, int equipKind);
// The activity's brief description with its "remain_count" element showing total - done and total.
RichTooltip* ShowActivityHint(std::int32_t activityId, std::int32_t kind, std::int32_t done, std::int32_t total);
// The activity's brief (detailed 0) or detailed (1) description as a document; 0 without a template.
int BuildActivityText(std::string& out, std::int32_t activityId, std::int32_t kind, int detailed);
