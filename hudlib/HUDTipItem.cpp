/*
 * Keeps a tooltip on screen next to the cursor and counts its holders; a derived class supplies
 * the drawing and the way back to the pool.
 */
#include "hudlib/HUDTipItem.h"

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDManager.h"

int CHUDTipItem::ShowAt(const HUD_POSITION& cursor) {
    if (!mode_ || !valid_) return 0;
    CHUDChangeStamp::UsesCursor(); // drawn where the cursor is
    SetPosition(cursor);
    return Draw(pos_);
}

void CHUDTipItem::Release() {
    if (--refCount_ <= 0) {
        // The count is reset before GiveBack, after which nothing here touches the object.
        refCount_ = 0;
        GiveBack();
    }
}

void CHUDTipItem::SetPosition(const HUD_POSITION& cursor) {
    CHUDManager& manager = CHUDManager_Instance();
    const HUD_SIZE screen = manager.GetScreenSize();
    const HUD_SIZE icon = manager.GetIconSize();
    const HUD_SIZE size = GetSize();
    int x = cursor.x;
    int y = cursor.y + icon.height;
    if (y + size.height > screen.height) {
        y = cursor.y - size.height;
        if (cursor.x + size.width > screen.width) x = cursor.x - size.width;
    } else {
        // With an icon 32 wide, a screen 800 wide and a tip 200 wide, cursor x 700 gives 732; 932
        // exceeds 800, so x becomes 500.
        x = cursor.x + icon.width;
        if (x + size.width > screen.width) x = cursor.x - size.width;
    }
    if (x + size.width > screen.width || x < 0) x = (screen.width - size.width) / 2;
    if (y + size.height > screen.height || y < 0) y = (screen.height - size.height) / 2;
    pos_ = HUD_POSITION(x, y);
}
