// Every counted gang challenge of a kind in one group, the completed ones first
// ("DlgGangAchievement_View.xml"). Choosing a row expands or collapses it.
#pragma once

#include <cstdint>

#include "GuiInterfaces/gang/GangAchievementRowPool.h"
#include "hudlib/HUDPanel.h"

class CHUDItemEventArgs;
class CHUDListView;

class DlgGangAchievement_View : public CHUDPanel {
public:
    // Becomes the module-wide instance.
    explicit DlgGangAchievement_View(CHUDWindow* parent);
    ~DlgGangAchievement_View() override;
    DlgGangAchievement_View(const DlgGangAchievement_View&) = delete;
    DlgGangAchievement_View& operator=(const DlgGangAchievement_View&) = delete;

    bool OnLayoutLoaded() override;

    void Refresh(int kind, std::int32_t groupId);
    // The next refresh rebuilds every row.
    void Reset() {
        kind_ = 0;
        groupId_ = kNoGroup;
    }

    CHUDListView* GetList() const { return pool_.GetList(); }
    const GangAchievementRowPool& GetPool() const { return pool_; }

private:
    static constexpr std::int32_t kNoGroup = -2;

    void OnRowPressed(CHUDItemEventArgs* args);

    GangAchievementRowPool pool_;
    int kind_ = 0;
    std::int32_t groupId_ = kNoGroup;
};

// Null until the panel is created.
extern DlgGangAchievement_View* g_pDlgGangAchievement_View;

// A new view panel on the parent loaded from the layout; null without a parent or when it does not load.
DlgGangAchievement_View* CreateGangAchievementViewPanel(const char* layout, CHUDWindow* parent);
