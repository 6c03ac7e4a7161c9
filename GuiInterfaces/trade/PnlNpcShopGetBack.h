// The NPC shop's buy-back tab ("DlgNPCShop_GetBack.xml"): twelve entries of what the player sold during
// this visit, the newest first.
#pragma once

#include "hudlib/HUDPanel.h"

class PnlNpcShopGetBackItem;

class PnlNpcShopGetBack : public CHUDPanel {
public:
    static constexpr int kEntries = 12;

    explicit PnlNpcShopGetBack(CHUDWindow* parent);

    bool OnLayoutLoaded() override;

    PnlNpcShopGetBackItem* GetEntry(int i) const { return i >= 0 && i < kEntries ? entries_[i] : nullptr; }

private:
    PnlNpcShopGetBackItem* entries_[kEntries] = {};
};
