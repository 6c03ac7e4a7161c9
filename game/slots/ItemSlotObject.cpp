/*
 * Resolves an item for display according to the source mode. Pack positions and GUID texts are
 * looked up again at each call, so they follow the current item data, while the other modes use
 * record pointers that the owner has set and must keep valid. GetTooltip picks the hint from the
 * mode and from the item's kind, and Draw stacks the marks and sprites over the icon. The grade
 * sprite belongs to the object and is released with it.
 */
#include "game/slots/ItemSlotObject.h"

#include "datalayer/CDAOPartner.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/ConsignmentGoodsRecord.h"
#include "datalayer/GameData.h"
#include "datalayer/MallGoodsRecord.h"
#include "game/hints/TooltipEntryPoints.h"
#include "game/richtext/RichTooltip.h"
#include "hudlib/CHUDBGStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDDrawContext.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDSprite.h"

namespace {
void TakeStyleImage(CHUDImageRender& picture, int styleId) {
    const CHUDBGStyle* style = CHUDRes_Instance().GetBGStyle(styleId);
    // An unknown style leaves the picture without an image.
    if (style) picture.SetImage(style->items[0]);
}
} // namespace

ItemSlotObject::ItemSlotObject() {
    TakeStyleImage(bindMarkPicture_, kBindMarkStyle);
    TakeStyleImage(lockMarkPicture_, kLockMarkStyle);
}

ItemSlotObject::~ItemSlotObject() {
    if (grade_) CHUDManager_Instance().ReleaseSprite(grade_);
    grade_ = nullptr;
}

void ItemSlotObject::SetTemplateItem(const MallGoodsRecord* goods) {
    mallGoods_ = goods;
    // The converted record is kept as a member because the tooltip is given its address. Null
    // goods reset it to an empty record.
    templateItem_ = goods ? goods->AsTemplateItem() : TemplateItemRecord();
}

void ItemSlotObject::SetGradeSprite(const std::string& file) {
    ReplaceSprite(grade_, file);
}

const ItemInstanceRecord* ItemSlotObject::GetItem() const {
    switch (mode_) {
        case kPackPosition:
            return g_pItemDAO ? g_pItemDAO->GetItem(container_, slot_) : nullptr;
        case kTemplate:
        case kMallGoods:
        case kShopTemplate:
            return nullptr;
        case kTrump:
            // A GUID text that finds nothing gives null; the stored record is not used as a
            // fallback.
            if (!guid_.empty()) return g_pItemDAO ? g_pItemDAO->FindItemByGuidString(guid_) : nullptr;
            return item_;
        default:
            return item_;
    }
}

const TrumpRecord* ItemSlotObject::GetTrump() const {
    // The lookup by GUID applies to mode 4 only; every other case returns the pointer from
    // SetTrump, which may be null.
    if (mode_ == kTrump && !guid_.empty()) return g_pTrumpSpec ? g_pTrumpSpec->GetTrump(guid_) : nullptr;
    return trump_;
}

CHUDTipItem* ItemSlotObject::GetTooltip() {
    const CDataTemplate* data = g_pDataTemplate;
    switch (mode_) {
        case kPackPosition: {
            const ItemInstanceRecord* item = GetItem();
            const ItemTemplate* itemTemplate = item && data ? data->GetItemTemplate(item->templateId) : nullptr;
            if (!itemTemplate) return nullptr;
            RichTooltip* tip = nullptr;
            // For a pack position the kind decides: 11 looks for a trump and 47 for a partner by
            // the item's GUID. If no such record is found, tip stays null and the plain item hint
            // is shown instead.
            if (itemTemplate->kind == 11) {
                if (const TrumpRecord* trump = g_pTrumpSpec ? g_pTrumpSpec->GetTrump(item->guid) : nullptr)
                    tip = ShowTrumpHint(item, trump, 0);
            } else if (itemTemplate->kind == 47) {
                if (const PartnerRecord* fellow = g_pDaoFellow ? g_pDaoFellow->FindFellowByItem(item->guid) : nullptr)
                    tip = ShowFellowHint(item, fellow, 0);
            }
            return tip ? tip : ShowItemInstanceHint(item, 0, viewedPlayer_);
        }
        case kRecord: {
            RichTooltip* tip = nullptr;
            // A partner record wins over a trump. SetItemRecord clears both, so SetTrump or
            // SetFellow must be called after it, or the plain item hint appears.
            if (fellow_)
                tip = ShowFellowHint(item_, fellow_, 0);
            else if (trump_)
                tip = ShowTrumpHint(item_, trump_, 0);
            return tip ? tip : ShowItemInstanceHint(item_, 0, viewedPlayer_);
        }
        case kTemplate:
        case kShopTemplate: {
            const ItemTemplate* itemTemplate = data ? data->GetItemTemplate(templateId_) : nullptr;
            if (!itemTemplate) return nullptr;
            // A template has no item instance, so the partner hint gets null for the item. This
            // needs both kind 47 and a partner record; otherwise the template hint is shown.
            if (itemTemplate->kind == 47 && fellow_) return ShowFellowHint(nullptr, fellow_, 0);
            return ShowItemTemplateHint(itemTemplate, hintArgument_);
        }
        case kTrump:
            return ShowTrumpHint(GetItem(), GetTrump(), 0);
        case kWithFellow:
            return ShowFellowHint(item_, fellow_, 0);
        case kGoods:
            // Consignment goods carry the offered item whole: its instance tooltip.
            return goods_ ? ShowItemInstanceHint(&goods_->item, 0, 0) : nullptr;
        case kMallGoods:
            // The goods pointer only tells whether goods are set; the hint reads the converted
            // copy.
            return mallGoods_ ? ShowTemplateItemHint(&templateItem_) : nullptr;
        // The initial mode 0 ends here, so there is no tooltip until SetMode is called.
        default:
            return nullptr;
    }
}

void ItemSlotObject::SetAlpha(std::uint8_t alpha) {
    const auto withAlpha = [alpha](std::uint32_t colour) {
        return (colour & 0x00FFFFFFu) | (static_cast<std::uint32_t>(alpha) << 24);
    };
    // Worked out before the colours are set, since afterwards old and new would be equal. A
    // repeated alpha therefore marks no change here.
    const bool changed = withAlpha(bindMarkPicture_.GetColor()) != bindMarkPicture_.GetColor() ||
                         (grade_ && withAlpha(grade_->GetColor()) != grade_->GetColor());
    bindMarkPicture_.SetColor(withAlpha(bindMarkPicture_.GetColor()));
    if (grade_) grade_->SetColor(withAlpha(grade_->GetColor()));
    if (changed) MarkChanged();
    SlotObject::SetAlpha(alpha);
}

void ItemSlotObject::Draw(const CHUDDrawContext& context) {
    // The order of the calls is the stacking order: each picture lies over those drawn before it,
    // with the gain sprite on top.
    DrawIcon(context);
    DrawTint(context);
    DrawTexts(context);
    DrawLabel(context);
    DrawCentredSprite(effect_, context, true);
    DrawCentredSprite(mark_, context, false);
    if (bindMark_) {
        const HUD_SIZE& mark = bindMarkPicture_.GetSize();
        // Sits in the icon's lower left corner: for an icon 32 high and a mark 12 high it starts
        // 20 below the top, so the bottom edges meet.
        bindMarkPicture_.Draw(HUD_POSITION(context.origin.x, context.origin.y + GetIconSize().height - mark.height),
                              context.clip);
    }
    if (lockMark_) lockMarkPicture_.Draw(context.origin, context.clip);
    if (grade_ && grade_->IsVisible()) grade_->Draw(context.origin, context.clip);
    DrawCentredSprite(gain_, context, false);
}
