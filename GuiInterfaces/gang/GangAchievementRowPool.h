// The rows of a gang challenge list: item panels made on demand on the list's inner window and never
// destroyed before it, moving between the free panels and the used ones (the rows, in order).
#pragma once

#include <cstdint>
#include <vector>

#include "datalayer/GuildChallengeProgress.h"

class CHUDListView;
class DlgGangAchievement_Item;

class GangAchievementRowPool {
public:
    static constexpr const char* kItemLayout = "DlgGangAchievement_Item.xml";

    void SetList(CHUDListView* list) { list_ = list; }
    CHUDListView* GetList() const { return list_; }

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

    const std::vector<DlgGangAchievement_Item*>& GetUsed() const { return used_; }
    const std::vector<DlgGangAchievement_Item*>& GetFree() const { return free_; }
    std::size_t GetCreatedCount() const { return all_.size(); }
    // The item panel of the list's selected row, or null.
    DlgGangAchievement_Item* GetSelectedPanel() const;

private:
    void RemoveRowOf(const DlgGangAchievement_Item* panel);

    CHUDListView* list_ = nullptr;
    std::vector<DlgGangAchievement_Item*> all_;
    std::vector<DlgGangAchievement_Item*> free_;
    std::vector<DlgGangAchievement_Item*> used_;
};
