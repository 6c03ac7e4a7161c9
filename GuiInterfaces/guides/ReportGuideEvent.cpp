#include "GuiInterfaces/guides/ReportGuideEvent.h"

#include "datalayer/CGuideManage.h"
#include "datalayer/GameData.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"

void ReportGuideEvent(int type, int argument) {
    if (g_pGuideManage) g_pGuideManage->NotifyGuideEvent(type, argument, nullptr);
    GuideLabelSystem_Instance().OnGuideEvent(type, argument, nullptr);
}
