/*
 * Turns game records into rich tooltips, in two layers. The Append functions check the record,
 * find its template, fill a hint object on the stack and append the built text to the output as
 * one document. The Show functions run them on an empty string, look up an icon and make the
 * tooltip, answering null when the text or template is missing. Comparison and activity tooltips
 * take another path: they come from the object factory and must be given back to it if they turn
 * out empty.
 */
#include "game/hints/TooltipEntryPoints.h"

#include "datalayer/CDataTemplate.h"
#include "datalayer/ConsignmentGoodsRecord.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/MallGoodsRecord.h"
#include "datalayer/PartnerRecord.h"
#include "datalayer/ShopGoodsRecord.h"
#include "datalayer/TemplateItemRecord.h"
#include "datalayer/TrumpRecord.h"
#include "game/common/PooledObjectFactory.h"
#include "game/hints/CompareTooltip.h"
#include "game/hints/FellowHint.h"
#include "game/hints/ItemHint.h"
#include "game/hints/ItemInstanceHint.h"
#include "game/hints/ShopGoodsHint.h"
#include "game/hints/TalismanHint.h"
#include "game/hints/TemplateItemHint.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichElement.h"
#include "game/richtext/RichFormatStringElement.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichTooltip.h"
#include "game/richtext/TooltipConventions.h"
#include "hudlib/CHUDRes.h"
#include "services/text/FormatText.h"

namespace {

const ItemTemplate* FindItemTemplate(std::int32_t id) {
    return g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(id) : nullptr;
}

// Wraps the builder's paragraphs as a document; 0 (nothing appended) when there are none.
int AppendDocument(std::string& out, const std::string& paragraphs) {
    if (paragraphs.empty()) return 0;
    // Appending rather than assigning keeps what the caller already has in out, so several
    // documents can be put one after another.
    out += RichMarkup_Open(1);
    out += paragraphs;
    out += RichMarkup_Close(1);
    return 1;
}

// A trump's icon: the avatar item template's when the trump names one that exists and has an icon.
int TrumpIcon(const ItemTemplate* item, const TrumpRecord* trump) {
    // The item's own icon is the fallback: with item icon 12 and an avatar whose icon is 0, the
    // result stays 12. Without an item the fallback is 0.
    int icon = item ? item->iconStyle : 0;
    if (trump && trump->lookId != 0)
        if (const ItemTemplate* avatar = FindItemTemplate(trump->lookId))
            if (avatar->iconStyle != 0) icon = avatar->iconStyle;
    return icon;
}

} // namespace

int AppendItemTemplateHint(std::string& out, const ItemTemplate* item, const ItemAttributeRecord* source) {
    if (!item) return 0;
    ItemHint hint;
    hint.SetTemplate(item);
    hint.SetSource(source);
    std::string text;
    return AppendDocument(out, *hint.Build(&text));
}

int AppendGoodsHint(std::string& out, const ShopGoodsRecord* goods) {
    if (!goods) return 0;
    const ItemTemplate* item = FindItemTemplate(goods->itemTemplateId);
    if (!item) return 0;
    ShopGoodsHint hint;
    hint.SetTemplate(item);
    hint.SetRecord(goods);
    std::string text;
    return AppendDocument(out, *hint.Build(&text));
}

int AppendTemplateItemHint(std::string& out, const TemplateItemRecord* record) {
    if (!record) return 0;
    const ItemTemplate* item = FindItemTemplate(record->itemTemplateId);
    if (!item) return 0;
    TemplateItemHint hint;
    hint.SetTemplate(item);
    // The hint keeps only the pointer, so the record has to outlive the Build call. That is why
    // the callers below may pass a record from their own stack.
    hint.SetRecord(record);
    std::string text;
    return AppendDocument(out, *hint.Build(&text));
}

int AppendItemEntryHint(std::string& out, const ConsignmentGoodsRecord* entry) {
    if (!entry) return 0;
    TemplateItemRecord record;
    record.itemTemplateId = entry->itemTemplateId;
    // Expired or unset times become 0, which TemplateItemHint treats as no time of its own, so the
    // base class's existence-time line is used.
    record.existTime = entry->item.remainingSeconds > 0 ? entry->item.remainingSeconds : 0;
    return AppendTemplateItemHint(out, &record);
}

int AppendItemRecordHint(std::string& out, const MallGoodsRecord* record) {
    if (!record) return 0;
    // The converted record must stay a named local, because the hint reads it through a pointer
    // while the text is built.
    const TemplateItemRecord item = record->AsTemplateItem();
    return AppendTemplateItemHint(out, &item);
}

int AppendItemInstanceHint(std::string& out, const ItemInstanceRecord* item, int equipped, std::uint8_t viewedPlayer) {
    // The template is looked up here only to reject unknown items before a hint is set up; the
    // hint receives just the instance.
    if (!item || item->templateId == 0 || !FindItemTemplate(item->templateId)) return 0;
    ItemInstanceHint hint;
    hint.SetViewedPlayer(viewedPlayer != 0);
    hint.SetInstance(item);
    hint.SetEquipped(equipped);
    std::string text;
    return AppendDocument(out, *hint.Build(&text));
}

int AppendTrumpHint(std::string& out, const ItemInstanceRecord* item, const TrumpRecord* trump, int equipped) {
    if (!trump) return 0;
    const TrumpTemplate* trumpTemplate = trump->GetTemplate();
    // The item template is checked through the trump's template, not through the item. A null item
    // is not rejected here, but Build answers empty without an instance, so the result is still 0.
    if (!trumpTemplate || !FindItemTemplate(trumpTemplate->itemTemplateId)) return 0;
    TalismanHint hint;
    hint.SetInstance(item);
    hint.SetTrump(trump);
    hint.SetEquipped(equipped);
    std::string text;
    return AppendDocument(out, *hint.Build(&text));
}

int AppendFellowHint(std::string& out, const ItemInstanceRecord* item, const PartnerRecord* fellow, int equipped) {
    if (!fellow || !g_pDataTemplate || !g_pDataTemplate->GetFellowTemplate(fellow->templateId)) return 0;
    // One id serves both tables: the fellow's template id must name a fellow template and an item
    // template, or nothing is appended.
    const ItemTemplate* itemTemplate = FindItemTemplate(fellow->templateId);
    if (!itemTemplate) return 0;
    FellowHint hint;
    hint.SetInstance(item);
    hint.SetTemplate(itemTemplate);
    hint.SetFellow(fellow);
    hint.SetEquipped(equipped);
    std::string text;
    // FellowHint is asked for its text through GetText, where the other hints here use Build.
    return AppendDocument(out, *hint.GetText(&text));
}

RichTooltip* ShowItemTemplateHint(const ItemTemplate* item, const ItemAttributeRecord* source) {
    std::string document;
    if (!AppendItemTemplateHint(document, item, source)) return nullptr;
    // Reading item is fine at this point, since the append step has already answered 0 for a null
    // one.
    return MakeRichTooltip(document, item->iconStyle);
}

RichTooltip* ShowTemplateItemHint(const TemplateItemRecord* record) {
    std::string document;
    if (!AppendTemplateItemHint(document, record)) return nullptr;
    // The append step does not hand back the template it found, so it is looked up again for the
    // icon.
    const ItemTemplate* item = FindItemTemplate(record->itemTemplateId);
    if (!item) return nullptr;
    return MakeRichTooltip(document, item->iconStyle);
}

RichTooltip* ShowGoodsHint(const ShopGoodsRecord* goods) {
    if (!goods) return nullptr;
    std::string document;
    if (!AppendGoodsHint(document, goods)) return nullptr;
    const ItemTemplate* item = FindItemTemplate(goods->itemTemplateId);
    if (!item) return nullptr;
    return MakeRichTooltip(document, item->iconStyle);
}

RichTooltip* ShowItemInstanceHint(const ItemInstanceRecord* item, int equipped, std::uint8_t viewedPlayer) {
    // The lookup comes first because its icon is needed at the end; it also covers a null item.
    const ItemTemplate* itemTemplate = item ? FindItemTemplate(item->templateId) : nullptr;
    if (!itemTemplate) return nullptr;
    std::string document;
    if (!AppendItemInstanceHint(document, item, equipped, viewedPlayer)) return nullptr;
    return MakeRichTooltip(document, itemTemplate->iconStyle);
}

RichTooltip* ShowTrumpHint(const ItemInstanceRecord* item, const TrumpRecord* trump, int equipped) {
    // This template comes from the item instance and supplies the fallback icon, while
    // AppendTrumpHint checks the one named by the trump's template. Both must exist for a tooltip
    // to appear.
    const ItemTemplate* itemTemplate = item ? FindItemTemplate(item->templateId) : nullptr;
    if (!itemTemplate) return nullptr;
    std::string document;
    if (!AppendTrumpHint(document, item, trump, equipped)) return nullptr;
    return MakeRichTooltip(document, TrumpIcon(itemTemplate, trump));
}

RichTooltip* ShowFellowHint(const ItemInstanceRecord* item, const PartnerRecord* fellow, int equipped) {
    std::string document;
    if (!AppendFellowHint(document, item, fellow, equipped)) return nullptr;
    // The fellow is known to be non-null once the append step has succeeded.
    const ItemTemplate* itemTemplate = FindItemTemplate(fellow->templateId);
    return MakeRichTooltip(document, itemTemplate ? itemTemplate->iconStyle : 0, true);
}

CHUDTipItem* ShowCompareHint(SlotObject* object, int equipKind) {
    CompareTooltip* tooltip = PooledObjectFactory_Instance()->NewCompareTooltip();
    if (!tooltip) return nullptr;
    tooltip->Init(object, equipKind);
    // Whether there is anything to show is known only after Init. An invalid tooltip goes back
    // through the factory that made it, not through a plain delete.
    if (!tooltip->IsValid()) {
        PooledObjectFactory::DeleteTooltipItem(tooltip);
        return nullptr;
    }
    return tooltip;
}

int BuildActivityText(std::string& out, std::int32_t activityId, std::int32_t kind, int detailed) {
    // Unlike the Append functions, this one replaces the output, and it leaves it empty when the
    // activity is unknown.
    out.clear();
    const ActivityTemplate* activity = g_pDataTemplate ? g_pDataTemplate->GetActivityTemplate(activityId, kind) : nullptr;
    if (!activity) return 0;
    const std::string& text = detailed ? activity->detail : activity->brief;
    out = RichMarkup_Open(1);
    // At most 4096 bytes of the description are used; the limit applies to the text before the
    // document markup is added around it.
    out += text.substr(0, 4096);
    out += RichMarkup_Close(1);
    return 1;
}

namespace {
int IsRemainCount(RichElement* element, void*) {
    auto* format = dynamic_cast<RichFormatStringElement*>(element);
    // The cast gives null for other kinds of element, so only a format element with this exact id
    // matches.
    return format && format->GetId() == "remain_count" ? 1 : 0;
}
} // namespace

RichTooltip* ShowActivityHint(std::int32_t activityId, std::int32_t kind, std::int32_t done, std::int32_t total) {
    const ActivityTemplate* activity = g_pDataTemplate ? g_pDataTemplate->GetActivityTemplate(activityId, kind) : nullptr;
    if (!activity) return nullptr;
    std::string document;
    // The result needs no check, as the same template lookup has just succeeded; kind of text 0
    // selects the brief description.
    BuildActivityText(document, activityId, kind, 0);
    RichTooltip* tooltip = PooledObjectFactory_Instance()->NewRichTooltip();
    if (!tooltip) return nullptr;
    tooltip->Init(200);
    tooltip->SetStyle(CHUDRes_Instance().GetSplitStyle(1010));
    RichDocument* body = tooltip->SetContent(document);
    // From here on the tooltip belongs to this function until it is returned, so a description
    // that yields no paragraphs must release it before answering null.
    if (!body || body->GetParagraphs().empty()) {
        PooledObjectFactory::DeleteTooltipItem(tooltip);
        return nullptr;
    }
    tooltip->SetIcon(activity->iconStyle);
    // The element is optional: a description without it is shown as written.
    if (auto* element = dynamic_cast<RichFormatStringElement*>(body->FindElement(&IsRemainCount, nullptr))) {
        // The template comes from data: the formatter prints nothing for a conversion its value does not fit.
        std::wstring text;
        // The first value is what remains, not what is done: 3 done of 10 passes 7 and 10 to the
        // element's template.
        FormatTextW(text, element->GetTemplate(), static_cast<std::int32_t>(total - done), total);
        element->SetText(text);
        // The new text can change the element's width, so the document is laid out again first and
        // the tooltip then takes its size from the result.
        body->Relayout();
        tooltip->UpdateSize();
    }
    return tooltip;
}
