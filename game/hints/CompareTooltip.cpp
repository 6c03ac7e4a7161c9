/*
 * Shows an object's tooltip in a row with those of the items equipped in the places of one kind.
 * Init collects the tips through Build and measures the row. SetPosition then chooses the corner
 * and each tip's offset, which Draw adds to the position it is given, so the calls belong in that
 * order. The row owns its tips and releases them when destroyed.
 */
#include "game/hints/CompareTooltip.h"

#include <algorithm>

#include "game/slots/SlotObject.h"
#include "datalayer/CDAOPartner.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "game/common/PooledObjectFactory.h"
#include "game/hints/TooltipEntryPoints.h"
#include "game/items/ItemLocations.h"
#include "game/richtext/RichTooltip.h"
#include "hudlib/HUDManager.h"

CompareTooltip::~CompareTooltip() {
    for (int i = 0; i < count_; ++i) {
        CHUDTipItem* tip = tips_[i];
        // The slot is emptied before the release, so the array never holds a released tip.
        tips_[i] = nullptr;
        if (tip) tip->Release();
    }
    count_ = 0;
}

void CompareTooltip::GiveBack() {
    PooledObjectFactory::DeleteTooltipItem(this);
}

void CompareTooltip::Init(SlotObject* object, int equipKind) {
    valid_ = Build(object, equipKind);
}

// Takes over the tip it is given: a tip that no longer fits is released here, so the caller must
// not release or use it afterwards. Null is ignored, which lets Build pass on a failed tooltip
// unchecked.
void CompareTooltip::Append(CHUDTipItem* tip) {
    if (!tip) return;
    if (count_ >= kMaxTips) {
        tip->Release();
        return;
    }
    tip->SetMode(1);
    tips_[count_++] = tip;
}

int CompareTooltip::Build(SlotObject* object, int equipKind) {
    if (!object) return 0;
    CHUDTipItem* own = object->GetTooltip();
    if (!own) return 0;
    // The object's own tip goes in first, and SetPosition relies on this order to keep it at the
    // cursor's end of the row.
    Append(own);
    const int places = GetEquipSlotCount(equipKind);
    for (int j = 0; j < places; ++j) {
        const ItemInstanceRecord* item = GetEquippedItem(equipKind, j);
        if (!item) continue;
        const TrumpRecord* trump = g_pTrumpSpec ? g_pTrumpSpec->GetTrump(item->guid) : nullptr;
        const PartnerRecord* fellow = g_pDaoFellow ? g_pDaoFellow->FindFellowByItem(item->guid) : nullptr;
        CHUDTipItem* tip = nullptr;
        // Trump and fellow records are looked up by the item's guid, and a trump wins over a
        // fellow. If neither store is loaded or knows the item, the plain item tooltip is used.
        if (trump)
            tip = ShowTrumpHint(item, trump, 1);
        else if (fellow)
            tip = ShowFellowHint(item, fellow, 1);
        else
            tip = ShowItemInstanceHint(item, 1, 0);
        Append(tip);
    }
    ComputeSize();
    return 1;
}

void CompareTooltip::ComputeSize() {
    int width = 0;
    int height = 0;
    for (int i = 0; i < count_; ++i) {
        const HUD_SIZE size = tips_[i]->GetSize();
        // Tips stand side by side, so widths add up and the tallest sets the height: 200 by 300
        // and 180 by 350 make 380 by 350.
        width += size.width;
        height = std::max(height, size.height);
    }
    size_.Init(width, height);
}

int CompareTooltip::Draw(const HUD_POSITION& pos) {
    for (int i = 0; i < count_; ++i)
        tips_[i]->Draw(HUD_POSITION(pos.x + offsets_[i].x, pos.y + offsets_[i].y));
    return 1;
}

void CompareTooltip::SetPosition(const HUD_POSITION& cursor) {
    CHUDManager& manager = CHUDManager_Instance();
    const HUD_SIZE screen = manager.GetScreenSize();
    const HUD_SIZE icon = manager.GetIconSize();
    const int w = size_.width;
    const int h = size_.height;
    int x = cursor.x;
    int y = cursor.y + icon.height;
    bool topAligned = true;
    bool leftToRight = true;
    // The row goes below the cursor if it fits, otherwise above it with the tips aligned at the
    // bottom. On a 1024 by 768 screen with a 32 pixel icon, a 380 by 350 row at cursor (900, 600)
    // would reach 982, so y becomes 250; 1280 is too wide as well, so x becomes 520.
    if (y + h > screen.height) {
        y = cursor.y - h;
        topAligned = false;
        if (x + w > screen.width) {
            x = cursor.x - w;
            leftToRight = false;
        }
    } else {
        x = cursor.x + icon.width;
        if (x + w > screen.width) {
            x = cursor.x - w;
            leftToRight = false;
        }
    }
    // If flipping did not help, that axis is centred; a row larger than the screen then sticks out
    // equally on both sides.
    if (x + w > screen.width || x < 0) x = (screen.width - w) / 2;
    if (y + h > screen.height || y < 0) y = (screen.height - h) / 2;
    pos_.Init(x, y);
    int sum = 0;
    for (int i = 0; i < count_; ++i) {
        const HUD_SIZE size = tips_[i]->GetSize();
        offsets_[i].y = topAligned ? 0 : h - size.height;
        if (leftToRight) {
            offsets_[i].x = sum;
            sum += size.width;
        } else {
            sum += size.width;
            // Filled from the right edge: tips 200 and 180 wide in a row of 380 get x 180 and 0.
            offsets_[i].x = w - sum;
        }
    }
}
