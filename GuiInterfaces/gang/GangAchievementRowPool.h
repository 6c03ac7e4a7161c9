// The rows of a gang challenge list: item panels of a list row pool, laid out from the challenge records.
#pragma once

#include <cstdint>
#include <vector>

#include "GuiInterfaces/common/ListRowPool.h"
#include "datalayer/GuildChallengeProgress.h"

class CHUDListView;
class DlgGangAchievement_Item;

class GangAchievementRowPool {
public:
    static constexpr const char* kItemLayout = "DlgGangAchievement_Item.xml";

    void SetList(CHUDListView* list) { rows_.SetList(list); }
    CHUDListView* GetList() const { return rows_.GetList(); }

    // The first free panel, or a new one; it joins the used panels. Null when a new one does not load.
    DlgGangAchievement_Item* Take();
    // Every row leaves the list, the panels kept; all of them are free and hidden.
    void Release();
    // Gives the records with a challenge template to the rows in order: the used panels first (keeping
    // their expansion when `keep` and they were not shrunk away), then panels taken from the pool as new
    // rows, collapsed. With a limit, at most that many records. Answers the number of rows given one.
    std::size_t Fill(const std::vector<GuildChallengeProgress>& records, int limit, bool keep);
    // The used panels from `from` on shrink to nothing; with `returnToPool` they also leave the list and
    // become free again.
    void ShrinkFrom(std::size_t from, bool returnToPool);

    const std::vector<DlgGangAchievement_Item*>& GetUsed() const { return rows_.GetUsed(); }
    const std::vector<DlgGangAchievement_Item*>& GetFree() const { return rows_.GetFree(); }
    std::size_t GetCreatedCount() const { return rows_.GetCreatedCount(); }
    // The item panel of the list's selected row, or null.
    DlgGangAchievement_Item* GetSelectedPanel() const;

private:
    ListRowPool<DlgGangAchievement_Item> rows_;
};
