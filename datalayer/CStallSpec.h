// Own and visited stalls, goods and message boards. The own stall's goods, styles and name requests go to
// the server from here; the server's stall messages fill the records (docs/datalayer-format.md).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "datalayer/StallGoods.h"
#include "datalayer/StallMessage.h"
#include "datalayer/StallSaleItem.h"
#include "datalayer/StallStyleRecord.h"

namespace datalayer {
class DataIntake;
}

class CStallSpec {
public:
    static constexpr int kSlots = 28;
    static constexpr int kBuyList = 0;
    static constexpr int kSaleList = 1;
    static constexpr std::size_t kMaxMessages = 100;
    // Operation codes of INLMSG_PERSONALSHOP_OPERATION (670) that the layer sends after the shell's 0..3.
    enum Operation : std::uint32_t { kOpTitle = 4, kOpPost = 5, kOpClear = 6, kOpLeave = 7, kOpTrade = 8 };

    // The styles the player owns, in the server's order.
    struct OwnStall {
        std::vector<std::int32_t> styleIds;
        std::int32_t StyleCount() const { return static_cast<std::int32_t>(styleIds.size()); }
    };

    // Non-null while a stall of that stall item (item template id) is held.
    const std::int32_t* GetStallItem(std::int32_t itemTemplateId) const {
        const auto it = stallItems_.find(itemTemplateId);
        return it == stallItems_.end() ? nullptr : &*it;
    }
    void AddStallItem(std::int32_t itemTemplateId) { stallItems_.insert(itemTemplateId); }
    void Clear() {
        stallItems_.clear();
        ResetStall();
    }

    // The owner of the stall shown (0 when none).
    std::int64_t GetStallOwnerId() const { return shownOwner_; }
    // Forgets the shown stall, its lists and the board (the own goods stay while the own stall lives).
    void ResetStall();
    std::int32_t GetStallStyle() const { return currentStyle_; }
    const StallStyleRecord* GetStyleRecord(std::int32_t styleId) const;
    const StallStyleRecord* GetDefaultStyle() const { return GetStyleRecord(defaultStyle_); }
    std::int64_t GetStyleTimeLeft(std::int32_t styleId) const;
    const OwnStall& GetMyStall() const { return myStall_; }

    // The shown stall's sale list.
    const std::vector<StallSaleItem>& GetShownSaleList() const { return shownSale_; }
    const StallSaleItem* GetStallGoodsItem(std::int32_t slot) const;
    // The own stall's list of the kind (0 buy, 1 sale); kind 0 while a stall is shown: the shown buy list.
    const std::vector<StallGoods>& GetOwnGoodsList(std::int32_t kind) const;
    const StallGoods* GetStallGoods(std::int32_t kind, std::int32_t slot) const;
    const StallGoods* GetStallBuyRecord(std::int32_t kind, std::int32_t itemTemplateId) const;

    const std::vector<StallMessage>& GetMessageList() const { return messages_; }
    // The record the last INLMSG_PERSONALSHOP_MESSAGEUPDATE brought; null before one.
    const StallMessage* GetNewestMessage() const { return hasNewest_ ? &newest_ : nullptr; }
    const std::string& GetOwnerMessage() const { return ownerMessage_; }

    // Requests (class 6). False when nothing could be sent.
    bool SetStallGoods(std::int32_t kind, std::int32_t slot, std::int32_t itemTemplateId, std::int32_t unitPrice,
                       std::int32_t count, std::int32_t bagSlot) const;
    bool SetStallTitle(const std::string& utf8Title);
    bool PostStallMessage(std::int64_t ownerId, std::int32_t unused, const std::string& utf8Text,
                          std::int32_t kind) const;
    bool ClearMessages() const;
    bool LeaveStall(std::int64_t ownerId, std::int32_t unused, std::int32_t flag) const;
    bool BuyFromStall(std::int64_t ownerId, std::int32_t unused, std::int32_t count, std::int32_t tradeSide,
                      std::int32_t goodsRef) const;

    void RegisterIntake(datalayer::DataIntake& intake);

private:
    std::vector<StallGoods>& OwnList(std::int32_t kind) { return ownGoods_[kind == kSaleList ? 1 : 0]; }
    void SetGridDetail(std::int32_t slot, std::int32_t kind, std::int32_t count, const StallGoods* goods);
    // How many the bag holds of the own sale list's goods in a slot (the goods given, or those listed there);
    // INT32_MAX when the bag's item is unknown.
    std::int32_t OwnSaleHeld(std::uint32_t slot, const StallGoods* goods) const;
    static constexpr int kBagContainer = 2;

    std::set<std::int32_t> stallItems_;
    std::int64_t shownOwner_ = 0;
    std::int32_t currentStyle_ = 0;
    std::int32_t defaultStyle_ = 0;
    OwnStall myStall_;
    std::map<std::int32_t, StallStyleRecord> styles_;
    std::vector<StallGoods> ownGoods_[2];
    std::vector<StallGoods> shownBuy_;
    std::vector<StallSaleItem> shownSale_;
    std::vector<StallMessage> messages_;
    StallMessage newest_;
    bool hasNewest_ = false;
    std::string ownerMessage_;
    std::string pendingTitle_;
};
