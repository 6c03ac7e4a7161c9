#include "game/richtext/RichItemLink.h"

#include <cstring>

#include "datalayer/GameData.h"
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
    if (!ItemLinkData::Decode(kind, data, record_.data())) return valid_ = 0;
    return valid_ = Build();
}

int RichItemLink::InitFromRecord(int kind, const void* record, const CHUDFontStyle* font, RichParagraph* paragraph) {
    Reset(font, paragraph);
    kind_ = kind;
    if (record) std::memcpy(record_.data(), record, record_.size());
    return valid_ = Build();
}

int RichItemLink::InitCopy(const RichItemLink& other) {
    Reset(other.font_, other.paragraph_);
    color_ = other.color_;
    if (!other.valid_) return valid_ = 0;
    kind_ = other.kind_;
    record_ = other.record_;
    markup_ = other.markup_;
    text_ = other.text_;
    BuildParts(text_);
    return valid_ = 1;
}

int RichItemLink::Build() {
    if (ItemLinkData::RecordSize(kind_) == 0) return 0;
    const ItemTemplate* item =
        g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(ItemLinkData::TemplateId(kind_, record_.data())) : nullptr;
    if (!item) return 0;
    if (kind_ == 3) {
        // The trump part follows the item record; its five aptitudes lie at bytes 48 to 67.
        TrumpRecord trump;
        std::memcpy(trump.aptitudes, record_.data() + ItemInstanceRecord::kSize + 48, sizeof(trump.aptitudes));
        color_ = ItemQualityColor(GetTrumpGrade(&trump));
    } else {
        color_ = ItemQualityColor(item->quality);
    }
    if (!RichMarkup_Item(markup_, 0, kind_, record_.data())) return 0;
    std::wstring name;
    StringToWide(item->name, name, true);
    FormatTextW(text_, GetHUDString("IDS_RICHLABEL_ITEM_FMT"), name);
    if (text_.empty()) text_ = name;
    BuildParts(text_);
    return 1;
}

void RichItemLink::Fire(int eventId) {
    RichDocument* document = GetDocument();
    if (!document) return;
    GuiRecordEvent args(document->GetID(), eventId, record_.data());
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
    leftPressed_ = 0;
}
