#include "GuiInterfaces/activities/DlgActivityInfo.h"

#include "datalayer/ActivityRecord.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"

DlgActivityInfo* g_pDlgActivityInfo = nullptr;

DlgActivityInfo::DlgActivityInfo() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgActivityInfo = this;
}

DlgActivityInfo::~DlgActivityInfo() {
    if (g_pDlgActivityInfo == this) g_pDlgActivityInfo = nullptr;
}

void DlgActivityInfo::ShowActivity(const ActivityRecord* record, bool show, std::int32_t ownerTag) {
    Show(0);
    if (!record) return;
    if (!g_pDataTemplate || !g_pDataTemplate->GetActivityTemplate(record->activityId, 1)) return;
    activityId_ = record->id;
    ownerTag_ = ownerTag;
    if (show) Show(1);
}
