/*
 * Turns an item into a clickable name backed by a fixed-size byte record. The Init variants fill
 * record_ and kind_ from encoded data, raw bytes or a slot object, and then Build derives the
 * colour, markup, text and parts from those two alone; InitCopy takes over finished results
 * instead. The kind decides how the record is laid out, so the two must always change together.
 * valid_ holds the outcome of the last Init, and mouse releases send the record with its kind to
 * the document.
 */
#include "game/richtext/RichItemLink.h"

#include <algorithm>

#include "game/slots/ItemSlotObject.h"
#include "datalayer/CDAOPartner.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/ConsignmentGoodsRecord.h"
#include "datalayer/MallGoodsRecord.h"
#include "datalayer/PartnerRecord.h"

#include <cstring>

#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/TrumpRecord.h"
#include "game/richtext/GuiRecordEvent.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/TooltipConventions.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDStringTable.h"
#include "services/text/FormatText.h"
#include "services/text/TextConversion.h"
#include "shell/LinkCursorFlag.h"

void RichItemLink::Reset(const CHUDFontStyle* font, RichParagraph* paragraph) {
    typeId_ = kItem;
    paragraph_ = paragraph;
    font_ = font;
    leftPressed_ = rightPressed_ = 0;
    ClearParts();
    color_ = 0xFFFFFFFF;
    // Zeroing the whole record matters because a kind may fill only part of it, and the rest must
    // not keep bytes of an earlier item.
    record_.fill(0);
    text_.clear();
    markup_.clear();
    kind_ = 0;
    valid_ = 0;
    size_ = HUD_SIZE();
}

int RichItemLink::InitFromData(int kind, const std::string& data, const CHUDFontStyle* font, RichParagraph* paragraph) {
    Reset(font, paragraph);
    kind_ = kind;
    // Data that does not decode leaves the link invalid, with no text, markup or parts.
    if (!ItemLinkData::Decode(kind, data, record_.data())) return valid_ = 0;
    return valid_ = Build();
}

int RichItemLink::InitFromRecord(int kind, const void* record, const CHUDFontStyle* font, RichParagraph* paragraph) {
    Reset(font, paragraph);
    kind_ = kind;
    // Copies the full record capacity whatever the kind, so the caller's buffer must be at least
    // that long. A null record leaves all zeros, and Build then decides whether they name an item.
    if (record) std::memcpy(record_.data(), record, record_.size());
    return valid_ = Build();
}

// Packs the object into the layout of one of six kinds: 1 a plain item, 2 a template id, 3 an item
// with a trump, 4 consignment goods, 5 mall goods, 6 an item with a fellow. A source that lacks
// its data leaves the link invalid.
int RichItemLink::InitFromSlotObject(SlotObject* object, const CHUDFontStyle* font, RichParagraph* paragraph) {
    Reset(font, paragraph);
    record_.fill(0);
    if (!object || object->GetKind() != SlotObject::kItem) return valid_ = 0;
    auto* item = static_cast<ItemSlotObject*>(object);
    std::uint8_t* out = record_.data();
    const auto putItem = [out](const ItemInstanceRecord& record) {
        const ItemInstanceRecord::Bytes bytes = record.ToBytes();
        std::memcpy(out, bytes.data(), bytes.size());
    };
    // The trump part starts directly after the item record, at byte 236.
    const auto putTrump = [out](const TrumpRecord& trump) {
        const TrumpRecord::Bytes bytes = trump.ToBytes();
        std::memcpy(out + ItemInstanceRecord::kSize, bytes.data(), bytes.size());
    };
    // The fellow part starts 4 bytes later than a trump would, at byte 240; the gap keeps the
    // zeros from the reset.
    const auto putFellow = [out](const PartnerRecord& fellow) {
        const PartnerRecord::Bytes bytes = fellow.ToBytes();
        std::memcpy(out + ItemInstanceRecord::kSize + 4, bytes.data(), bytes.size());
    };
    const auto putInt = [out](std::size_t offset, std::int32_t value) { std::memcpy(out + offset, &value, sizeof(value)); };
    // Consignment goods: 236 zero bytes, then the goods entry.
    const auto putEntry = [out](const ConsignmentGoodsRecord& goods) {
        const ConsignmentGoodsRecord::EntryBytes bytes = goods.ToEntryBytes();
        std::memset(out, 0, ItemInstanceRecord::kSize);
        std::memcpy(out + ItemInstanceRecord::kSize, bytes.data(), bytes.size());
    };
    const auto putMallGoods = [out](const MallGoodsRecord& goods) {
        const MallGoodsRecord::Bytes bytes = goods.ToBytes();
        std::memcpy(out, bytes.data(), bytes.size());
    };
    const ItemInstanceRecord* instance = item->GetItem();
    switch (item->GetMode()) {
        case ItemSlotObject::kPackPosition: {
            if (!instance) return valid_ = 0;
            putItem(*instance);
            // The pack item itself does not say what it carries, so its guid is looked up, first
            // among the trumps and then among the fellows. The first match sets the kind, and an
            // item found in neither is a plain one.
            if (const TrumpRecord* trump = g_pTrumpSpec ? g_pTrumpSpec->GetTrump(instance->guid) : nullptr) {
                putTrump(*trump);
                kind_ = 3;
            } else if (const PartnerRecord* fellow =
                           g_pDaoFellow ? g_pDaoFellow->FindFellowByItem(instance->guid) : nullptr) {
                putFellow(*fellow);
                kind_ = 6;
            } else {
                kind_ = 1;
            }
            break;
        }
        case ItemSlotObject::kRecord:
            if (!instance) return valid_ = 0;
            putItem(*instance);
            kind_ = 1;
            // A plain record is upgraded to kind 6 when the object brings a fellow along.
            if (const PartnerRecord* fellow = item->GetFellow()) {
                putFellow(*fellow);
                kind_ = 6;
            }
            break;
        case ItemSlotObject::kTrump: {
            const TrumpRecord* trump = item->GetTrump();
            if (!instance || !trump) return valid_ = 0;
            putItem(*instance);
            putTrump(*trump);
            kind_ = 3;
            break;
        }
        case ItemSlotObject::kWithFellow:
            if (!instance || !item->GetFellow()) return valid_ = 0;
            putItem(*instance);
            putFellow(*item->GetFellow());
            kind_ = 6;
            break;
        case ItemSlotObject::kGoods:
            if (!item->GetGoods()) return valid_ = 0;
            putEntry(*item->GetGoods());
            kind_ = 4;
            break;
        case ItemSlotObject::kMallGoods:
            if (!item->GetMallGoods()) return valid_ = 0;
            putMallGoods(*item->GetMallGoods());
            kind_ = 5;
            break;
        case ItemSlotObject::kTemplate:
        case ItemSlotObject::kShopTemplate:
            // The template id alone fills the first four bytes; no item instance is needed.
            putInt(0, item->GetTemplateId());
            kind_ = 2;
            break;
        default:
            return valid_ = 0;
    }
    // Only the kind's size is meaningful; a trump record longer than its part is cut.
    const std::size_t size = ItemLinkData::RecordSize(kind_);
    if (size < record_.size()) std::fill(record_.begin() + size, record_.end(), 0);
    return valid_ = Build();
}

// `other` must be a different element, because the reset would clear the source before it is read.
// From an invalid link only the font, paragraph and colour are taken over.
int RichItemLink::InitCopy(const RichItemLink& other) {
    Reset(other.font_, other.paragraph_);
    color_ = other.color_;
    if (!other.valid_) return valid_ = 0;
    kind_ = other.kind_;
    record_ = other.record_;
    markup_ = other.markup_;
    text_ = other.text_;
    // Parts belong to their element, so they are built anew from the copied text, after the colour
    // has been set.
    BuildParts(text_);
    return valid_ = 1;
}

// Needs kind_ and record_ filled in. Answers 0 for a kind without a record size, for an item the
// templates do not know and for a record that cannot be encoded.
int RichItemLink::Build() {
    if (ItemLinkData::RecordSize(kind_) == 0) return 0;
    const ItemTemplate* item =
        g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(ItemLinkData::TemplateId(kind_, record_.data())) : nullptr;
    if (!item) return 0;
    if (kind_ == 3) {
        // The trump part follows the item record; its five aptitudes lie at bytes 48 to 67.
        TrumpRecord trump;
        // With the item record's 236 bytes in front, the aptitudes are read from byte 284 of the
        // whole record. Only they are filled in before the grade is taken.
        std::memcpy(trump.aptitudes, record_.data() + ItemInstanceRecord::kSize + 48, sizeof(trump.aptitudes));
        color_ = ItemQualityColor(GetTrumpGrade(&trump));
    } else {
        color_ = ItemQualityColor(item->quality);
    }
    if (!RichMarkup_Item(markup_, 0, kind_, record_.data())) return 0;
    std::wstring name;
    StringToWide(item->name, name, true);
    FormatTextW(text_, GetHUDString("IDS_RICHLABEL_ITEM_FMT"), name);
    // Falls back to the bare item name when the format yields nothing, so the link still has
    // something to click.
    if (text_.empty()) text_ = name;
    BuildParts(text_);
    return 1;
}

void RichItemLink::Fire(int eventId) {
    RichDocument* document = GetDocument();
    if (!document) return;
    GuiRecordEvent args(document->GetID(), eventId, record_.data());
    // The kind travels with the record because a listener cannot read the bytes without knowing
    // their layout.
    args.value = kind_;
    document->FireEvent(eventId, args);
}

void RichItemLink::OnLeftButtonDown(CHUDMouseMsg&) {
    leftPressed_ = 1;
    inputResult_ = 1;
}

void RichItemLink::OnLeftButtonUp(CHUDMouseMsg&) {
    if (leftPressed_) {
        leftPressed_ = 0;
        // Ctrl is read at release, so a key pressed or let go while the button is down decides
        // which event is sent.
        Fire(IsHUDKeyDown(17) ? kEventCtrlClick : kEventClick);
    }
    inputResult_ = 1;
}

void RichItemLink::OnRightButtonDown(CHUDMouseMsg&) {
    rightPressed_ = 1;
    inputResult_ = 1;
}

void RichItemLink::OnRightButtonUp(CHUDMouseMsg&) {
    if (rightPressed_) {
        rightPressed_ = 0;
        Fire(kEventRightClick);
    }
    inputResult_ = 1;
}

void RichItemLink::OnMouseMove(CHUDMouseMsg&) {
    inputResult_ = 1;
    g_hudCursorRequest = 1;
}

void RichItemLink::OnMouseLeave() {
    // Pressing here, moving off and coming back to release does not count as a left click.
    leftPressed_ = 0;
}
