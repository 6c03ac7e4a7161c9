/*
 * Holds the client's view of player stalls: the goods, styles and messages the server sends, and
 * the requests that change or use a stall. Requests are written through NewRequest and Send, and
 * the goods and message lists change only when the server's messages arrive. shownOwner_ decides
 * whose stall is meant: 0 stands for the own stall, another value for the stall on view, and it
 * steers both the buy list look-up and the slot updates. List messages are read into locals and
 * moved into the members once complete, so a refused message leaves the earlier state as it was.
 */
#include "datalayer/CStallSpec.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "datalayer/AppraisalItemRecord.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/DataHost.h"
#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

namespace {

// First word of each request, ahead of the message id.
constexpr std::uint32_t kClassToServer = 6;
constexpr std::uint32_t kMsgOtherStallShow = 518;   // INLMSG_OTHERSTALL_SHOW
constexpr std::uint32_t kMsgCurrentStyle = 659;     // INLMSG_PERSONALSHOP_CURRENTSTYLE
constexpr std::uint32_t kMsgState = 660;            // INLMSG_PERSONALSHOP_STATE
constexpr std::uint32_t kMsgNameResponse = 662;     // INLMSG_PERSONALSHOP_NAME_RESPONSE
constexpr std::uint32_t kMsgBuyPageDetail = 663;    // INLMSG_PERSONALSHOP_BUYPAGEDETAIL
constexpr std::uint32_t kMsgSalePageDetail = 664;   // INLMSG_PERSONALSHOP_SALEPAGEDETAIL
constexpr std::uint32_t kMsgMessage = 665;          // INLMSG_PERSONALSHOP_MESSAGE
constexpr std::uint32_t kMsgOwnerMessage = 666;     // INLMSG_PERSONALSHOP_MSG
constexpr std::uint32_t kMsgMessageUpdate = 667;    // INLMSG_PERSONALSHOP_MESSAGEUPDATE
constexpr std::uint32_t kMsgClearMessagesOk = 668;  // INLMSG_PERSONALSHOP_CLEARMSGOK
constexpr std::uint32_t kMsgGridDetail = 669;       // INLMSG_PERSONALSHOP_GRIDDETAIL
constexpr std::uint32_t kMsgOperation = 670;        // INLMSG_PERSONALSHOP_OPERATION
constexpr std::uint32_t kMsgAddGoods = 672;         // INLMSG_PERSONALSHOP_ADDGOODS
constexpr std::uint32_t kStateGone = 3;
constexpr std::size_t kStallNameBytes = 71;

// The wide parameter lets an unsigned slot from a message arrive unchanged: 0xFFFFFFFF is tested
// as 4294967295 and fails the upper bound, while a signed -1 fails the lower one.
bool ValidSlot(std::int64_t slot) {
    return slot >= 0 && slot < CStallSpec::kSlots;
}

void Refuse(std::uint32_t id, const char* what) {
    datalayer::DataLog::Write("message " + std::to_string(id) + ": " + what + "; refused");
}

// [i32 time][i32 money][item][u8 kind: 11 trump, 47 partner][kind's record][i32 count][i32 list][text name]
// [text markup]
bool ReadMessage(engine::MessageReader& r, StallMessage& out) {
    // The reads must follow the wire order above. On failure `out` may be half filled, so callers
    // have to drop it.
    out.time = static_cast<std::int32_t>(r.TakeBits(32));
    out.money = static_cast<std::int32_t>(r.TakeBits(32));
    AppraisalItemRecord kinded;
    if (!datalayer::PayloadCodec::ReadKindedItem(r, kinded)) return false;
    out.item = kinded.item;
    // Both are cleared first so that a reused record cannot keep the card or partner of an earlier
    // item; at most one is then set, by kind.
    out.trump.reset();
    out.entry.reset();
    if (kinded.kind == AppraisalItemRecord::kTrumpCard) out.trump = kinded.trump;
    if (kinded.kind == AppraisalItemRecord::kPartner) out.entry = kinded.partner;
    out.count = static_cast<std::int32_t>(r.TakeBits(32));
    out.listKind = static_cast<std::int32_t>(r.TakeBits(32));
    out.name = r.TakeString();
    out.markup = r.TakeString();
    // One check after the last read answers for the fields read since the item.
    return !r.Overrun();
}

// Starts a request with its two header words and hands back the host for Send. Null when there is
// no host or no writer; callers then return false. Once a writer is returned it must reach Send,
// which is where it is released, so checks that can give up belong before this call.
engine::MessageWriter* NewRequest(datalayer::DataHost*& host, std::uint32_t id) {
    host = DataLayerHost();
    engine::MessageWriter* w = host ? host->NewMessageWriter() : nullptr;
    if (!w) return nullptr;
    w->PutBits(kClassToServer, 32);
    w->PutBits(id, 32);
    return w;
}

// Releases the writer whether or not the host took the message, so `w` must not be used
// afterwards. The result tells only what SendToServer reported, not that the server agreed to the
// request.
bool Send(datalayer::DataHost* host, engine::MessageWriter* w) {
    const bool sent = host->SendToServer(w);
    w->Release();
    return sent;
}

// Low half first, then the high half: 0x0000000100000002 goes out as 2, then 1. The shift is done
// on the unsigned value so that a negative id keeps its bit pattern.
void PutId64(engine::MessageWriter* w, std::int64_t id) {
    w->PutBits(static_cast<std::uint32_t>(id), 32);
    w->PutBits(static_cast<std::uint32_t>(static_cast<std::uint64_t>(id) >> 32), 32);
}

} // namespace

// Drops only what belongs to the stall on view and its message board. The own goods and the styles
// stay, and with shownOwner_ back at 0 the look-ups and slot updates turn to the own lists again.
// newest_ keeps its old content, so hasNewest_ has to be asked first.
void CStallSpec::ResetStall() {
    shownOwner_ = 0;
    shownBuy_.clear();
    shownSale_.clear();
    messages_.clear();
    hasNewest_ = false;
    ownerMessage_.clear();
}

// The pointer leads into styles_, so it must not be kept across the next style list or a logout.
const StallStyleRecord* CStallSpec::GetStyleRecord(std::int32_t styleId) const {
    const auto it = styles_.find(styleId);
    return it == styles_.end() ? nullptr : &it->second;
}

// 0 is returned for an unknown style as well as for one with no seconds left; GetStyleRecord tells
// the two apart.
std::int64_t CStallSpec::GetStyleTimeLeft(std::int32_t styleId) const {
    const StallStyleRecord* style = GetStyleRecord(styleId);
    return style ? style->secondsLeft : 0;
}

// Searches the sale goods of the stall on view, not the own ones. The pointer leads into the
// vector and ends with the next page or slot update.
const StallSaleItem* CStallSpec::GetStallGoodsItem(std::int32_t slot) const {
    for (const StallSaleItem& goods : shownSale_)
        if (goods.slotIndex == slot) return &goods;
    return nullptr;
}

// The buy list follows the stall on view: with shownOwner_ set it is that owner's, otherwise the
// own one. The sale list here is the own one in both cases, because a viewed stall's sale goods
// are kept in another type and are reached through GetStallGoodsItem. A kind other than kSaleList
// falls to the own buy list when no stall is shown.
const std::vector<StallGoods>& CStallSpec::GetOwnGoodsList(std::int32_t kind) const {
    if (kind == kBuyList && shownOwner_ != 0) return shownBuy_;
    return ownGoods_[kind == kSaleList ? 1 : 0];
}

const StallGoods* CStallSpec::GetStallGoods(std::int32_t kind, std::int32_t slot) const {
    for (const StallGoods& goods : GetOwnGoodsList(kind))
        if (goods.slotIndex == slot) return &goods;
    return nullptr;
}

// Finds goods by item template instead of by slot. If several slots hold the same template, the
// first in list order is returned; which list is searched follows GetOwnGoodsList.
const StallGoods* CStallSpec::GetStallBuyRecord(std::int32_t kind, std::int32_t itemTemplateId) const {
    for (const StallGoods& goods : GetOwnGoodsList(kind))
        if (goods.itemTemplateId == itemTemplateId) return &goods;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Requests

bool CStallSpec::SetStallGoods(std::int32_t kind, std::int32_t slot, std::int32_t itemTemplateId,
                               std::int32_t unitPrice, std::int32_t count, std::int32_t bagSlot) const {
    // Tested before NewRequest, since leaving after it would strand an unreleased writer.
    if (!ValidSlot(slot)) return false;
    datalayer::DataHost* host = nullptr;
    engine::MessageWriter* w = NewRequest(host, kMsgAddGoods);
    if (!w) return false;
    // The server reads these words by position, so the order is part of the message. The own list
    // is not touched here; it changes when a slot detail comes in.
    for (std::int32_t v : {kind, slot, itemTemplateId, unitPrice, count, bagSlot})
        w->PutBits(static_cast<std::uint32_t>(v), 32);
    return Send(host, w);
}

bool CStallSpec::SetStallTitle(const std::string& utf8Title) {
    datalayer::DataHost* host = nullptr;
    engine::MessageWriter* w = NewRequest(host, kMsgOperation);
    if (!w) return false;
    w->PutBits(kOpTitle, 32);
    w->PutText(utf8Title.c_str());
    // Kept because the server's answer may carry no name; the name response handler then uses this
    // title.
    pendingTitle_ = utf8Title;
    return Send(host, w);
}

// The unnamed number is not sent. The board does not show the text by this call: a record is added
// when a message update arrives.
bool CStallSpec::PostStallMessage(std::int64_t ownerId, std::int32_t, const std::string& utf8Text,
                                  std::int32_t kind) const {
    datalayer::DataHost* host = nullptr;
    engine::MessageWriter* w = NewRequest(host, kMsgOperation);
    if (!w) return false;
    w->PutBits(kOpPost, 32);
    PutId64(w, ownerId);
    w->PutBits(static_cast<std::uint32_t>(kind), 32);
    w->PutText(utf8Text.c_str());
    return Send(host, w);
}

// Only asks the server; messages_ is emptied when the confirmation (668) comes in.
bool CStallSpec::ClearMessages() const {
    datalayer::DataHost* host = nullptr;
    engine::MessageWriter* w = NewRequest(host, kMsgOperation);
    if (!w) return false;
    w->PutBits(kOpClear, 32);
    return Send(host, w);
}

// Tells the server alone. The shown owner, goods and messages remain until ResetStall or later
// messages change them.
bool CStallSpec::LeaveStall(std::int64_t ownerId, std::int32_t, std::int32_t flag) const {
    datalayer::DataHost* host = nullptr;
    engine::MessageWriter* w = NewRequest(host, kMsgOperation);
    if (!w) return false;
    w->PutBits(kOpLeave, 32);
    PutId64(w, ownerId);
    w->PutBits(static_cast<std::uint32_t>(flag), 32);
    return Send(host, w);
}

// Sends the trade and leaves the lists alone; the remaining count comes back as a slot detail or a
// new page. After the owner's two words follow count, side and goods reference, in that order.
bool CStallSpec::BuyFromStall(std::int64_t ownerId, std::int32_t, std::int32_t count, std::int32_t tradeSide,
                              std::int32_t goodsRef) const {
    datalayer::DataHost* host = nullptr;
    engine::MessageWriter* w = NewRequest(host, kMsgOperation);
    if (!w) return false;
    w->PutBits(kOpTrade, 32);
    PutId64(w, ownerId);
    for (std::int32_t v : {count, tradeSide, goodsRef}) w->PutBits(static_cast<std::uint32_t>(v), 32);
    return Send(host, w);
}

// ---------------------------------------------------------------------------------------------------
// Intake

void CStallSpec::SetGridDetail(std::int32_t slot, std::int32_t kind, std::int32_t count, const StallGoods* goods) {
    // With a stall on view the detail is taken as that stall's, and the own lists are not reached.
    // Such a detail can lower, raise or remove goods already listed but cannot add any: an unknown
    // slot is ignored.
    if (shownOwner_ != 0) {
        if (kind == kSaleList) {
            auto it = std::find_if(shownSale_.begin(), shownSale_.end(),
                                   [slot](const StallSaleItem& s) { return s.slotIndex == slot; });
            if (it == shownSale_.end()) return;
            if (count <= 0)
                shownSale_.erase(it);
            else
                it->item.count = count;
        } else {
            auto it = std::find_if(shownBuy_.begin(), shownBuy_.end(),
                                   [slot](const StallGoods& s) { return s.slotIndex == slot; });
            if (it == shownBuy_.end()) return;
            if (count <= 0)
                shownBuy_.erase(it);
            else
                it->count = count;
        }
        return;
    }
    std::vector<StallGoods>& list = OwnList(kind);
    auto it = std::find_if(list.begin(), list.end(), [slot](const StallGoods& s) { return s.slotIndex == slot; });
    // Emptying comes first, so a full record with a count of 0 removes the slot instead of storing
    // empty goods.
    if (count <= 0) {
        if (it != list.end()) list.erase(it);
        return;
    }
    // A full record replaces the slot's goods or adds them as new.
    if (goods) {
        if (it == list.end())
            list.push_back(*goods);
        else
            *it = *goods;
    } else if (it != list.end()) {
        // With the count alone, template, price and bag slot stay: goods of 10 at price 50 become
        // 7 at price 50. A slot not listed yet is left out, as there is nothing to tell what it
        // holds.
        it->count = count;
    }
}

// Finds how many of the item the bag holds behind an own sale slot. The bag slot comes from the
// full record if there is one, else from the goods already listed at that slot; -1 means neither
// gave one. With 5 in the bag the caller refuses a count of 6, while the INT32_MAX fallback lets
// every count through.
std::int32_t CStallSpec::OwnSaleHeld(std::uint32_t slot, const StallGoods* goods) const {
    std::int32_t bagSlot = goods ? goods->bagSlot : -1;
    if (!goods) {
        const std::vector<StallGoods>& list = ownGoods_[1];
        auto it = std::find_if(list.begin(), list.end(),
                               [slot](const StallGoods& s) { return s.slotIndex == static_cast<std::int32_t>(slot); });
        if (it != list.end()) bagSlot = it->bagSlot;
    }
    const ItemInstanceRecord* item = g_pItemDAO && bagSlot >= 0 ? g_pItemDAO->GetItem(kBagContainer, bagSlot) : nullptr;
    // Without the bag's item there is nothing to hold the count against.
    return item ? item->count : INT32_MAX;
}

// The handlers capture this object by pointer, so it must stay in place for as long as the intake
// can call them.
void CStallSpec::RegisterIntake(datalayer::DataIntake& intake) {
    // [u32 flag] | [u32 owner id]: a non-zero flag shows that owner's stall; a zero flag comes alone.
    intake.On(kMsgOtherStallShow, [this](engine::MessageReader& r) {
        const std::uint32_t flag = r.TakeBits(32);
        // Leaves before the owner is read, because a zero flag has nothing after it; the shown
        // owner is not changed.
        if (flag == 0) return;
        const std::uint32_t owner = r.TakeBits(32);
        if (!r.Overrun()) shownOwner_ = owner;
    });
    // | [i32 current style][i32 default style][u16 n][n x {i32 style id, i32 template id, u8 time-limited,
    // i32 seconds left}]
    intake.On(kMsgCurrentStyle, [this](engine::MessageReader& r) {
        // An empty message is valid here and keeps the styles known so far.
        if (r.AtEnd()) return;
        const std::int32_t current = static_cast<std::int32_t>(r.TakeBits(32));
        const std::int32_t fallback = static_cast<std::int32_t>(r.TakeBits(32));
        const unsigned n = r.TakeBits(16);
        if (r.Overrun() || n > datalayer::PayloadCodec::kMaxListCount) return Refuse(kMsgCurrentStyle, "style list cut short");
        // The list is built aside, so a record cut off halfway leaves the current styles and ids
        // in place.
        OwnStall own;
        std::map<std::int32_t, StallStyleRecord> styles;
        for (unsigned i = 0; i < n; ++i) {
            StallStyleRecord s;
            s.styleId = static_cast<std::int32_t>(r.TakeBits(32));
            s.templateId = static_cast<std::int32_t>(r.TakeBits(32));
            s.timeLimited = static_cast<std::int32_t>(r.TakeBits(8));
            s.secondsLeft = static_cast<std::int32_t>(r.TakeBits(32));
            if (r.Overrun()) return Refuse(kMsgCurrentStyle, "style list cut short");
            // emplace refuses an id it already has, so the first record wins and styleIds stays
            // free of repeats: ids 3, 7, 3 give 3, 7. This is the reverse of a spell book, where
            // the last record wins.
            if (styles.emplace(s.styleId, s).second) own.styleIds.push_back(s.styleId);
        }
        currentStyle_ = current;
        defaultStyle_ = fallback;
        myStall_ = std::move(own);
        styles_ = std::move(styles);
    });
    // [u32 state]: 3, the own stall is gone with its goods.
    intake.On(kMsgState, [this](engine::MessageReader& r) {
        const std::uint32_t state = r.TakeBits(32);
        // Other states change nothing here. Only the own goods go; the styles and a stall on view
        // are kept.
        if (!r.Overrun() && state == kStateGone) {
            ownGoods_[0].clear();
            ownGoods_[1].clear();
        }
    });
    // [u32 result] | [text name] (optional): 0 names the own stall (the name sent, when none comes).
    intake.On(kMsgNameResponse, [this](engine::MessageReader& r) {
        const std::uint32_t result = r.TakeBits(32);
        if (r.Overrun() || result != 0) return;
        std::string name = r.AtEnd() ? pendingTitle_ : r.TakeString();
        // The limit counts bytes, not characters: a name of 80 bytes is cut to its first 71.
        if (name.size() > kStallNameBytes) name.resize(kStallNameBytes);
        if (g_pServerObjectMgr) g_pServerObjectMgr->SetLocalStallName(name);
    });
    // | [u32 owner id][u16 n][n x {i32 entry id, i32 slot, i32 item template, i32 unit price, i32 count}]
    intake.On(kMsgBuyPageDetail, [this](engine::MessageReader& r) {
        // An empty list names no stall: cut short like any other (the stall window follows this verdict).
        const std::uint32_t owner = r.TakeBits(32);
        const unsigned n = r.TakeBits(16);
        if (r.Overrun() || n > datalayer::PayloadCodec::kMaxListCount) return Refuse(kMsgBuyPageDetail, "buy list cut short");
        std::vector<StallGoods> list;
        for (unsigned i = 0; i < n; ++i) {
            StallGoods g;
            g.entryId = static_cast<std::int32_t>(r.TakeBits(32));
            g.slotIndex = static_cast<std::int32_t>(r.TakeBits(32));
            g.itemTemplateId = static_cast<std::int32_t>(r.TakeBits(32));
            g.unitPrice = static_cast<std::int32_t>(r.TakeBits(32));
            g.count = static_cast<std::int32_t>(r.TakeBits(32));
            if (r.Overrun()) return Refuse(kMsgBuyPageDetail, "buy list cut short");
            // Tested after the whole record is read, so the reader stands at the next one. A bad
            // slot loses only its own goods, while a cut record refuses the page.
            if (ValidSlot(g.slotIndex)) list.push_back(g);
        }
        // Owner and goods are set together, so a page also switches the view to its owner, even
        // without a preceding show message (518).
        shownOwner_ = owner;
        shownBuy_ = std::move(list);
    });
    // | [u32 owner id][u16 n][n x {i32 slot, i32 unit price, item, u8 kind, kind 11: trump, kind 47: partner}]
    intake.On(kMsgSalePageDetail, [this](engine::MessageReader& r) {
        // An empty list names no stall: cut short like any other (the stall window follows this verdict).
        const std::uint32_t owner = r.TakeBits(32);
        const unsigned n = r.TakeBits(16);
        if (r.Overrun() || n > datalayer::PayloadCodec::kMaxListCount) return Refuse(kMsgSalePageDetail, "sale list cut short");
        std::vector<StallSaleItem> list;
        for (unsigned i = 0; i < n; ++i) {
            StallSaleItem s;
            s.slotIndex = static_cast<std::int32_t>(r.TakeBits(32));
            s.unitPrice = static_cast<std::int32_t>(r.TakeBits(32));
            AppraisalItemRecord kinded;
            if (!datalayer::PayloadCodec::ReadKindedItem(r, kinded)) return Refuse(kMsgSalePageDetail, "sale list cut short");
            s.item = kinded.item;
            if (kinded.kind == AppraisalItemRecord::kTrumpCard) s.trump = kinded.trump;
            if (kinded.kind == AppraisalItemRecord::kPartner) s.entry = kinded.partner;
            // Empty items are dropped like bad slots, again only once the record has been read to
            // its end.
            if (ValidSlot(s.slotIndex) && !s.item.IsEmpty()) list.push_back(std::move(s));
        }
        shownOwner_ = owner;
        shownSale_ = std::move(list);
    });
    // | [u16 n][n x message]: the board's records, oldest first.
    intake.On(kMsgMessage, [this](engine::MessageReader& r) {
        if (r.AtEnd()) return;
        const unsigned n = r.TakeBits(16);
        if (r.Overrun() || n > datalayer::PayloadCodec::kMaxListCount) return Refuse(kMsgMessage, "message list cut short");
        std::vector<StallMessage> list;
        for (unsigned i = 0; i < n; ++i) {
            StallMessage m;
            if (!ReadMessage(r, m)) return Refuse(kMsgMessage, "message list cut short");
            list.push_back(std::move(m));
        }
        // Records come oldest first, so the surplus is taken from the front: five too many lose
        // the first five. The size test is needed, as a shorter list would put the end iterator
        // before begin().
        if (list.size() > kMaxMessages) list.erase(list.begin(), list.end() - kMaxMessages);
        messages_ = std::move(list);
    });
    // | [text owner's message]
    intake.On(kMsgOwnerMessage, [this](engine::MessageReader& r) {
        if (r.AtEnd()) return;
        std::string message = r.TakeString();
        if (r.Overrun()) return Refuse(kMsgOwnerMessage, "owner's message cut short");
        ownerMessage_ = std::move(message);
    });
    // [u32 kind] | [message]: non-zero kind, a board record (appended); 0, the owner's new message.
    intake.On(kMsgMessageUpdate, [this](engine::MessageReader& r) {
        const std::uint32_t kind = r.TakeBits(32);
        StallMessage m;
        // The kind is checked first, and a record that fails to read changes neither the board nor
        // the newest message.
        if (r.Overrun() || !ReadMessage(r, m)) return Refuse(kMsgMessageUpdate, "record cut short");
        // Copied before the record is moved onto the board below. Both kinds count as newest,
        // including the owner's message.
        newest_ = m;
        hasNewest_ = true;
        // Of an owner's message only the markup is kept, and it does not enter the board.
        if (kind == 0) {
            ownerMessage_ = m.markup;
            return;
        }
        messages_.push_back(std::move(m));
        // One record was added to a list already within the limit, so removing one is enough.
        if (messages_.size() > kMaxMessages) messages_.erase(messages_.begin());
    });
    intake.On(kMsgClearMessagesOk, [this](engine::MessageReader&) { messages_.clear(); });
    // [u32 slot][u32 list kind] | [i32 count] and, for the own stall, [i32 item template][i32 unit price]
    // [i32 bag slot][i32 entry id]: a count of 0 empties the slot.
    intake.On(kMsgGridDetail, [this](engine::MessageReader& r) {
        const std::uint32_t slot = r.TakeBits(32);
        const std::int32_t kind = static_cast<std::int32_t>(r.TakeBits(32));
        const std::int32_t count = static_cast<std::int32_t>(r.TakeBits(32));
        if (r.Overrun()) return Refuse(kMsgGridDetail, "slot detail cut short");
        // Must come before the slot is narrowed to a signed number below.
        if (!ValidSlot(slot)) return Refuse(kMsgGridDetail, "slot out of the grid");
        if (count < 0) return Refuse(kMsgGridDetail, "negative count");
        StallGoods goods;
        goods.slotIndex = static_cast<std::int32_t>(slot);
        goods.count = count;
        goods.itemTemplateId = static_cast<std::int32_t>(r.TakeBits(32));
        goods.unitPrice = static_cast<std::int32_t>(r.TakeBits(32));
        goods.bagSlot = static_cast<std::int32_t>(r.TakeBits(32));
        goods.entryId = static_cast<std::int32_t>(r.TakeBits(32));
        // The first three words are required, the last four optional. If any of the four is
        // missing, none is used and the update carries the count alone.
        const bool whole = !r.Overrun();
        if (whole && goods.unitPrice < 0) return Refuse(kMsgGridDetail, "negative price");
        // The bag bounds only the own sale goods. With another stall on view, for a buy list or
        // for a count of 0 the test is skipped.
        if (count > 0 && shownOwner_ == 0 && kind == kSaleList && count > OwnSaleHeld(slot, whole ? &goods : nullptr))
            return Refuse(kMsgGridDetail, "count beyond what the bag holds");
        SetGridDetail(goods.slotIndex, kind, count, whole ? &goods : nullptr);
    });
    // ResetStall covers just the stall on view, so the own goods and styles are cleared here as
    // well; otherwise the next character to log in would start with them.
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) {
        ResetStall();
        ownGoods_[0].clear();
        ownGoods_[1].clear();
        myStall_ = OwnStall();
        styles_.clear();
        currentStyle_ = defaultStyle_ = 0;
    });
}
