/*
 * Turns game records and templates into slot objects ready to be placed on a slot. A maker checks
 * its input and finds the template it needs before it takes an object from the pool, so a failed
 * lookup leaves nothing to give back. InitKind then comes first, because it clears the flags,
 * texts and sprites that the later steps set; after it come the icon, the record or id the object
 * stands for, and the overlays. The item makers share NewItemObject and the grade frame step, the
 * spell makers share NewSpellObject.
 */
#include "game/slots/SlotObjectFactory.h"

#include "game/slots/ActivitySlotObject.h"
#include "game/slots/BuffSlotObject.h"
#include "game/slots/FellowSlotObject.h"
#include "game/slots/GangTechnologySlotObject.h"
#include "game/slots/ItemCooldownSweep.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/RewardSlotObject.h"
#include "game/slots/SpellSlotObject.h"
#include "datalayer/ActionSlotRecord.h"
#include "datalayer/BuffInstance.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSpellSpec.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/ConsignmentGoodsRecord.h"
#include "datalayer/FellowInnateEntry.h"
#include "datalayer/GameData.h"
#include "datalayer/GangTechnologyRecord.h"
#include "datalayer/MallGoodsRecord.h"
#include "datalayer/PartnerRecord.h"
#include "datalayer/PlayerRecord.h"
#include "datalayer/RewardRecord.h"
#include "datalayer/SpellEffectTemplate.h"
#include "datalayer/SpellTemplate.h"
#include "game/common/PooledObjectFactory.h"
#include "game/richtext/TooltipConventions.h"
#include "hudlib/HUDSprite.h"
#include "services/text/FormatText.h"

namespace {

// Also null while there is no template data at all, so the makers treat that case like an unknown
// id.
const ItemTemplate* FindItemTemplate(std::int32_t id) {
    return g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(id) : nullptr;
}

std::wstring Number(std::int32_t n) {
    std::wstring text;
    FormatTextW(text, L"%d", n);
    return text;
}

// The icon of an item: the avatar item template's when the trump names one that exists and has an icon.
int ItemIcon(const ItemTemplate* item, const TrumpRecord* trump) {
    // The item's own icon is the fallback at each step: no trump, a lookId of 0, an avatar
    // template that is not found, or one whose iconStyle is 0.
    int icon = item->iconStyle;
    if (trump && trump->lookId != 0)
        if (const ItemTemplate* avatar = FindItemTemplate(trump->lookId))
            if (avatar->iconStyle != 0) icon = avatar->iconStyle;
    return icon;
}

// The common start of the item makers. The item must not be null, as its id is read here; the
// callers test it beforehand. Null comes back only when the pool gives no object.
ItemSlotObject* NewItemObject(int mode, const ItemTemplate* item, int icon) {
    ItemSlotObject* object = PooledObjectFactory_Instance()->NewItemSlotObject();
    if (!object) return nullptr;
    object->InitKind(SlotObject::kItem);
    object->SetMode(mode);
    object->SetIcon(icon);
    object->SetTemplateId(item->id);
    return object;
}

void ApplyGradeFrame(ItemSlotObject* object, const ItemTemplate* item, const ItemInstanceRecord* instance,
                     const TrumpRecord* trump) {
    // The file name depends on the template, the instance and the trump together, and any of the
    // last two may be null. A frame that is found loops and is shown; with none, a grade sprite
    // already present is hidden so that it can't show a wrong grade.
    if (const char* frame = GetSlotGradeFrame(item, instance, trump)) {
        object->SetGradeSprite(frame);
        if (CHUDSprite* sprite = object->GetGradeSprite()) {
            sprite->SetLoop(1);
            sprite->Show(1);
        }
    } else if (CHUDSprite* sprite = object->GetGradeSprite()) {
        sprite->Show(0);
    }
}

// Both marks are written as 1 or 0, so a cleared flag also takes its mark away. The item must not
// be null.
void ApplyItemMarks(ItemSlotObject* object, const ItemInstanceRecord* item) {
    object->ShowCornerMark((item->flags & ItemInstanceRecord::kFlagBound) ? 1 : 0);
    object->SetLockMark((item->flags & ItemInstanceRecord::kFlagLocked) ? 1 : 0);
}

ItemSlotObject* MakeTrumpObject(const ItemInstanceRecord* item, const TrumpRecord* trump, bool byGuid) {
    if (!item || !trump) return nullptr;
    const TrumpTemplate* trumpTemplate = trump->GetTemplate();
    // The template comes from the trump's own template, not from the templateId of the item
    // record.
    const ItemTemplate* itemTemplate = trumpTemplate ? FindItemTemplate(trumpTemplate->itemTemplateId) : nullptr;
    if (!itemTemplate) return nullptr;
    ItemSlotObject* object = NewItemObject(ItemSlotObject::kTrump, itemTemplate, ItemIcon(itemTemplate, trump));
    if (!object) return nullptr;
    // By guid, the object is handed just the item's guid; otherwise it is handed the item and
    // trump records themselves. The mode is kTrump in both cases, and the marks and frame below
    // are the same.
    if (byGuid) {
        object->SetGuid(item->guid);
    } else {
        object->SetItemRecord(item);
        object->SetTrump(trump);
    }
    ApplyGradeFrame(object, itemTemplate, item, trump);
    ApplyItemMarks(object, item);
    const PlayerRecord* local = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    // With no local player record the trump counts as unusable too. A player of level 30 gets the
    // flag on a level 35 trump, one of level 35 does not. The test is made once, here: a later
    // level gain does not clear the flag by itself.
    if (!local || local->Level() < trump->level) object->SetFlags(SlotObject::kFlagUnusable);
    return object;
}

} // namespace

// Looks the frame up by category, grade and star, starting from the template's values as category
// 3. Kind 1 may replace the star and kind 11 the grade. For example, a kind 1 item of grade 3 and
// star 0 whose bonus record has starCount 5 asks for (1, 3, 5).
const char* GetSlotGradeFrame(const ItemTemplate* item, const ItemInstanceRecord* instance, const TrumpRecord* trump) {
    if (!item || !g_pDataTemplate) return nullptr;
    int category = 3;
    int grade = item->grade;
    int star = item->star;
    if (item->kind == 1) {
        category = 1;
        // Without an instance, or with a starBonusId that has no bonus record, the template's star
        // stands.
        if (instance)
            if (const ItemBonusRecord* bonus = g_pDataTemplate->GetItemBonusTemplate(instance->starBonusId))
                star = bonus->starCount;
    } else if (item->kind == 11) {
        category = 2;
        if (trump) grade = TrumpGrade(trump);
    }
    return g_pDataTemplate->GetSlotPayloadTemplate(category, grade, star);
}

ItemSlotObject* MakeItemSlotObject(const ItemInstanceRecord* item, int mode) {
    if (!item) return nullptr;
    const ItemTemplate* itemTemplate = FindItemTemplate(item->templateId);
    if (!itemTemplate) return nullptr;
    // Null for an item that is no trump or while there is no trump data; the icon and the grade
    // frame then use the item template alone.
    const TrumpRecord* trump = g_pTrumpSpec ? g_pTrumpSpec->GetTrump(item->guid) : nullptr;
    ItemSlotObject* object = NewItemObject(mode, itemTemplate, ItemIcon(itemTemplate, trump));
    if (!object) return nullptr;
    // The mode decides what the object can find its item by: container and slot, or the record.
    // Any other mode leaves it with just the template id set by NewItemObject.
    if (mode == ItemSlotObject::kPackPosition)
        object->SetPackPosition(item->container, item->slot);
    else if (mode == ItemSlotObject::kRecord)
        object->SetItemRecord(item);
    // A single item shows no number, and kind 36 shows none whatever its count; a stack of 20 of
    // another kind shows "20".
    if (item->count > 1 && itemTemplate->kind != 36) object->SetCountText(Number(item->count));

    object->SetMarkSprite(SlotSprites::kIconMark);
    if (CHUDSprite* sweep = object->GetMarkSprite()) {
        sweep->SetLoop(0);
        // The mark sprite serves as the cooldown sweep here. It is hidden when no sweep starts for
        // this template.
        if (!StartItemCooldownSweep(sweep, itemTemplate->id)) sweep->Show(0);
    }
    // Loaded hidden, so that it is ready when something shows it later.
    object->SetGainSprite(SlotSprites::kGainEquip);
    if (CHUDSprite* gain = object->GetGainSprite()) {
        gain->Show(0);
        gain->SetLoop(0);
    }
    ApplyItemMarks(object, item);
    ApplyGradeFrame(object, itemTemplate, item, trump);
    // The spell is looked up once, while the object is made; no spell data counts as not learned.
    // Learning the spell later does not clear the flag by itself.
    if (itemTemplate->kind == 5 && itemTemplate->bookSpellId != 0)
        if (!g_pSpellSpec || !g_pSpellSpec->GetLearnedSpell(itemTemplate->bookSpellId))
            object->SetFlags(SlotObject::kFlagUnusable);
    return object;
}

ItemSlotObject* MakeItemTemplateSlotObject(const ItemTemplate* item) {
    if (!item) return nullptr;
    ItemSlotObject* object = NewItemObject(ItemSlotObject::kTemplate, item, item->iconStyle);
    if (!object) return nullptr;
    // With no instance or trump to ask, the frame uses the template's own grade and star.
    ApplyGradeFrame(object, item, nullptr, nullptr);
    // A template has no bound flag, so its bindKind decides the corner mark.
    object->ShowCornerMark(item->bindKind == 2 ? 1 : 0);
    return object;
}

// The entry names the template; the item record is optional and adds the bound and lock marks and,
// for kind 1, the star of its bonus record.
ItemSlotObject* MakeItemEntrySlotObject(const PartnerRecord* entry, const ItemInstanceRecord* item) {
    if (!entry) return nullptr;
    const ItemTemplate* itemTemplate = FindItemTemplate(entry->templateId);
    if (!itemTemplate) return nullptr;
    ItemSlotObject* object = NewItemObject(ItemSlotObject::kTemplate, itemTemplate, itemTemplate->iconStyle);
    if (!object) return nullptr;
    object->SetFellow(entry);
    ApplyGradeFrame(object, itemTemplate, item, nullptr);
    if (item) ApplyItemMarks(object, item);
    return object;
}

ItemSlotObject* MakeTrumpSlotObject(const ItemInstanceRecord* item, const TrumpRecord* trump) {
    return MakeTrumpObject(item, trump, false);
}

ItemSlotObject* MakeTrumpGuidSlotObject(const ItemInstanceRecord* item, const TrumpRecord* trump) {
    return MakeTrumpObject(item, trump, true);
}

ItemSlotObject* MakeTemplateItemSlotObject(const MallGoodsRecord* goods) {
    if (!goods) return nullptr;
    const ItemTemplate* item = FindItemTemplate(goods->itemTemplateId);
    if (!item) return nullptr;
    ItemSlotObject* object = NewItemObject(ItemSlotObject::kMallGoods, item, item->iconStyle);
    if (!object) return nullptr;
    object->SetTemplateItem(goods);
    if (goods->bundle > 1) object->SetLabelText(Number(goods->count));
    ApplyGradeFrame(object, item, nullptr, nullptr);
    return object;
}

// Differs from MakeItemTemplateSlotObject in its mode and in setting no corner mark.
ItemSlotObject* MakeShopItemSlotObject(const ItemTemplate* item) {
    if (!item) return nullptr;
    ItemSlotObject* object = NewItemObject(ItemSlotObject::kShopTemplate, item, item->iconStyle);
    if (!object) return nullptr;
    ApplyGradeFrame(object, item, nullptr, nullptr);
    return object;
}

ItemSlotObject* MakeGoodsSlotObject(const ConsignmentGoodsRecord* goods) {
    if (!goods) return nullptr;
    const ItemTemplate* item = FindItemTemplate(goods->itemTemplateId);
    if (!item) return nullptr;
    ItemSlotObject* object = NewItemObject(ItemSlotObject::kGoods, item, item->iconStyle);
    if (!object) return nullptr;
    object->SetGoods(goods);
    if (goods->count > 1) object->SetCountText(Number(goods->count));
    // No item instance is at hand, so the frame shows the template's star, not that of a bonus
    // record.
    ApplyGradeFrame(object, item, nullptr, nullptr);
    return object;
}

namespace {
// The spell must not be null. Both sprites are loaded hidden, the effect set to loop and the mark
// not, and wait for later code to show them.
SpellSlotObject* NewSpellObject(const SpellTemplate* spell, std::int32_t level, int subMode) {
    SpellSlotObject* object = PooledObjectFactory_Instance()->NewSpellSlotObject();
    if (!object) return nullptr;
    object->InitKind(SlotObject::kSpell);
    object->SetIcon(spell->iconStyle);
    object->SetSpell(spell->id, level, subMode);
    object->SetEffectSprite(SlotSprites::kSpellButton);
    if (CHUDSprite* effect = object->GetEffectSprite()) {
        effect->Show(0);
        effect->SetLoop(1);
    }
    object->SetMarkSprite(SlotSprites::kIconMark);
    if (CHUDSprite* mark = object->GetMarkSprite()) {
        mark->Show(0);
        mark->SetLoop(0);
    }
    return object;
}
} // namespace

SpellSlotObject* MakeSpellButtonSlotObject(const SpellTemplate* spell) {
    if (!spell) return nullptr;
    // A bare template has no learned level, so -1 goes in its place.
    return NewSpellObject(spell, -1, SpellSlotObject::kTemplate);
}

SpellSlotObject* MakeSpellSlotObject(const LearnedSpell* learned) {
    if (!learned) return nullptr;
    const SpellTemplate* spell = g_pDataTemplate ? g_pDataTemplate->GetSpellTemplate(learned->spellId) : nullptr;
    if (!spell) return nullptr;
    SpellSlotObject* object = NewSpellObject(spell, learned->level, SpellSlotObject::kLearned);
    if (object) object->SetSpell(learned->spellId, learned->level, SpellSlotObject::kLearned);
    return object;
}

RewardSlotObject* MakeRewardSlotObject(const RewardRecord* reward) {
    if (!reward) return nullptr;
    int icon = SlotSprites::kOtherRewardIcon;
    // Only kind 1 needs an item template, and an unknown one makes no object. The other kinds keep
    // the fixed icon and need no lookup.
    if (reward->rewardKind == 1) {
        const ItemTemplate* item = FindItemTemplate(reward->itemTemplateId);
        if (!item) return nullptr;
        icon = item->iconStyle;
    }
    RewardSlotObject* object = PooledObjectFactory_Instance()->NewRewardSlotObject();
    if (!object) return nullptr;
    object->InitKind(SlotObject::kReward);
    object->Init(RewardSlotObject::kReward);
    object->SetIcon(icon);
    object->SetReward(reward);
    return object;
}

RewardSlotObject* MakeActionSlotObject(const ActionSlotRecord* action) {
    if (!action) return nullptr;
    RewardSlotObject* object = PooledObjectFactory_Instance()->NewRewardSlotObject();
    if (!object) return nullptr;
    object->InitKind(SlotObject::kReward);
    // Actions share the kReward kind with rewards; the value given to Init is what tells the two
    // apart.
    object->Init(RewardSlotObject::kAction);
    object->SetIcon(action->iconStyle);
    object->SetAction(action);
    return object;
}

BuffSlotObject* MakeBuffSlotObject(const BuffInstance* buff, int stackDisplay) {
    // The icon comes from the effect, so a buff without one makes no object.
    if (!buff || !buff->Effect()) return nullptr;
    BuffSlotObject* object = PooledObjectFactory_Instance()->NewBuffSlotObject();
    if (!object) return nullptr;
    object->InitKind(SlotObject::kBuff);
    object->SetIcon(buff->Effect()->iconStyle);
    object->SetMarkSprite(SlotSprites::kBuffBlink);
    if (CHUDSprite* blink = object->GetMarkSprite()) blink->Show(0);
    object->SetStackDisplay(stackDisplay);
    object->SetBuff(buff);
    return object;
}

ActivitySlotObject* MakeActivitySlotObject(const ActivityProgressRecord* record) {
    if (!record) return nullptr;
    const ActivityTemplate* activity = g_pDataTemplate ? g_pDataTemplate->GetActivityTemplate(record->activityId, 1) : nullptr;
    if (!activity) return nullptr;
    ActivitySlotObject* object = PooledObjectFactory_Instance()->NewActivitySlotObject();
    if (!object) return nullptr;
    object->InitKind(SlotObject::kActivity);
    object->SetIcon(activity->iconStyle);
    object->SetRecord(*record);
    object->SetTooltipEnabled(1);
    return object;
}

GangTechnologySlotObject* MakeGangTechnologySlotObject(const GangTechnologyRecord* record) {
    if (!record) return nullptr;
    GangTechnologySlotObject* object = PooledObjectFactory_Instance()->NewGangTechnologySlotObject();
    if (!object) return nullptr;
    object->InitKind(SlotObject::kGangTechnology);
    // An icon style the resources don't know still gives an object: SetIcon then leaves the icon
    // as it is. The same holds for the fellow maker below.
    object->SetIcon(record->iconStyle);
    object->SetRecord(record);
    return object;
}

FellowSlotObject* MakeFellowSlotObject(const FellowInnateEntry* entry) {
    if (!entry) return nullptr;
    FellowSlotObject* object = PooledObjectFactory_Instance()->NewFellowSlotObject();
    if (!object) return nullptr;
    object->InitKind(SlotObject::kFellow);
    object->SetIcon(entry->iconStyle);
    object->SetRecord(entry);
    return object;
}
