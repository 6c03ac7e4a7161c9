// An item on a slot (kind 2). The source mode says where the item comes from and so how the item, the
// trump and the tooltip are found: 1 a pack position, 2 a record, 3 a template, 4 a trump, 5 an item with
// a partner, 6 consignment goods, 7 mall goods, 8 a shop's template.
#pragma once

#include <cstdint>
#include <string>

#include "game/slots/SlotObject.h"
#include "datalayer/TemplateItemRecord.h"

struct ConsignmentGoodsRecord;
struct ItemAttributeRecord;
struct ItemInstanceRecord;
struct MallGoodsRecord;
struct PartnerRecord;
struct TrumpRecord;

class ItemSlotObject : public SlotObject {
public:
    enum Mode : int {
        kPackPosition = 1,
        kRecord = 2,
        kTemplate = 3,
        kTrump = 4,
        kWithFellow = 5,
        kGoods = 6,
        kMallGoods = 7,
        kShopTemplate = 8,
    };
    static constexpr int kBindMarkStyle = 2113;
    static constexpr int kLockMarkStyle = 1000486;

    ItemSlotObject();
    ~ItemSlotObject() override;

    void Draw(const CHUDDrawContext& context) override;
    void Release() override { SlotObject::Release(); }
    CHUDTipItem* GetTooltip() override;
    void SetAlpha(std::uint8_t alpha) override;

    void SetMode(int mode) { mode_ = mode; }
    int GetMode() const { return mode_; }
    void SetPackPosition(int container, int slot) {
        container_ = container;
        slot_ = static_cast<std::uint8_t>(slot);
    }
    int GetContainer() const { return container_; }
    int GetSlot() const { return slot_; }
    // Also forgets the trump and partner records.
    void SetItemRecord(const ItemInstanceRecord* item) {
        item_ = item;
        trump_ = nullptr;
        fellow_ = nullptr;
    }
    const ItemInstanceRecord* GetItemRecord() const { return item_; }
    void SetTrump(const TrumpRecord* trump) { trump_ = trump; }
    void SetFellow(const PartnerRecord* fellow) { fellow_ = fellow; }
    const PartnerRecord* GetFellow() const { return fellow_; }
    void SetGoods(const ConsignmentGoodsRecord* goods) { goods_ = goods; }
    const ConsignmentGoodsRecord* GetGoods() const { return goods_; }
    void SetTemplateItem(const MallGoodsRecord* goods);
    const MallGoodsRecord* GetMallGoods() const { return mallGoods_; }
    void SetGuid(const std::string& guid) { guid_ = guid; }
    const std::string& GetGuid() const { return guid_; }
    void SetTemplateId(std::int32_t id) { templateId_ = id; }
    std::int32_t GetTemplateId() const { return templateId_; }
    void SetHintArgument(const ItemAttributeRecord* argument) { hintArgument_ = argument; }
    const ItemAttributeRecord* GetHintArgument() const { return hintArgument_; }
    void SetViewedPlayer(std::uint8_t flag) { viewedPlayer_ = flag; }
    void ShowCornerMark(int flag) {
        if (flag == bindMark_) return;
        bindMark_ = flag;
        MarkChanged();
    }
    int IsCornerMarkShown() const { return bindMark_; }
    void SetLockMark(int flag) {
        if (flag == lockMark_) return;
        lockMark_ = flag;
        MarkChanged();
    }
    int IsLockMarkShown() const { return lockMark_; }
    // Releases the previous grade sprite first.
    void SetGradeSprite(const std::string& file);
    CHUDSprite* GetGradeSprite() const { return grade_; }

    // Mode 1: the record at the pack position, looked up anew; mode 4: by the GUID text when it is set;
    // modes 3, 7 and 8: null; else the stored record.
    const ItemInstanceRecord* GetItem() const;
    const TrumpRecord* GetTrump() const;

private:
    int mode_ = 0;
    std::int32_t templateId_ = 0;
    std::string guid_;
    const ItemAttributeRecord* hintArgument_ = nullptr;
    const ItemInstanceRecord* item_ = nullptr;
    const TrumpRecord* trump_ = nullptr;
    const PartnerRecord* fellow_ = nullptr;
    const ConsignmentGoodsRecord* goods_ = nullptr;
    const MallGoodsRecord* mallGoods_ = nullptr;
    TemplateItemRecord templateItem_;
    int bindMark_ = 0;
    CHUDImageRender bindMarkPicture_;
    CHUDSprite* grade_ = nullptr;
    int container_ = 0;
    std::uint8_t slot_ = 0;
    std::uint8_t viewedPlayer_ = 0;
    int lockMark_ = 0;
    CHUDImageRender lockMarkPicture_;
};
