/*
 * Derives the claim button's state and caption from the guide's progress entry, and reports a
 * claim for the selected row, whose data holds the guide id.
 */
#include "GuiInterfaces/guides/GuideClaimButton.h"

#include <cstdint>

#include "datalayer/CGuideManage.h"
#include "datalayer/GameData.h"
#include "datalayer/GuideProgressEntry.h"
#include "game/guides/GuideRules.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDStringTable.h"

void ShowGuideClaimButton(CHUDButton* button, const GuideTemplate* guide, const GuideProgressEntry* entry,
                          bool inHistory) {
    if (!button) return;
    // A null entry counts as not claimable, so a guide without progress leaves the button
    // disabled.
    const bool claimable = entry && entry->prizeTaken == 0 && entry->finished == 1;
    button->Enable(claimable ? 1 : 0);
    // A prize still waiting wins over the history flag, so such a guide keeps the plain caption.
    const bool claimed = !claimable && inHistory && GuideHasRewards(guide);
    button->SetCaption(GetHUDString(claimed ? "IDS_DLG_GUIDELEVEL_BTNGETPRIZED" : "IDS_DLG_GUIDELEVEL_BTNGETPRIZE"));
}

void ClaimSelectedGuide(CHUDListView* view) {
    CHUDListViewItem* row = view ? view->GetSelectedRow() : nullptr;
    if (g_pGuideManage && row)
        g_pGuideManage->MarkGuideOperated(static_cast<std::uint32_t>(row->GetData()),
                                          CGuideManage::kOperationClaimPrize, 0);
}
