// The recently completed gang challenges of a kind, newest first ("DlgGangAchievement_Lately.xml"; at
// most ten achievements). Choosing a row opens its group in the challenge dialog and expands the same
// challenge there.
#pragma once

#include "GuiInterfaces/gang/GangAchievementRowPool.h"
#include "hudlib/HUDPanel.h"

class CHUDItemEventArgs;
class CHUDListView;

class DlgGangAchievement_Lately : public CHUDPanel {
public:
    // Becomes the module-wide instance.
    explicit DlgGangAchievement_Lately(CHUDWindow* parent);
    ~DlgGangAchievement_Lately() override;
    DlgGangAchievement_Lately(const DlgGangAchievement_Lately&) = delete;
    DlgGangAchievement_Lately& operator=(const DlgGangAchievement_Lately&) = delete;

    bool OnLayoutLoaded() override;

    void Refresh(int kind);
    // The next refresh rebuilds every row.
    void Reset() { kind_ = 0; }

    CHUDListView* GetList() const { return pool_.GetList(); }
    const GangAchievementRowPool& GetPool() const { return pool_; }

private:
    void OnRowPressed(CHUDItemEventArgs* args);

    GangAchievementRowPool pool_;
    int kind_ = 0;
};

// Null until the panel is created.
extern DlgGangAchievement_Lately* g_pDlgGangAchievement_Lately;

// A new lately panel on the parent loaded from the layout; null without a parent or when it does not load.
DlgGangAchievement_Lately* CreateGangAchievementLatelyPanel(const char* layout, CHUDWindow* parent);
