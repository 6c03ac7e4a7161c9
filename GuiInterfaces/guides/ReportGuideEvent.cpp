/*
 * Hands one guide event to two receivers in turn; without a guide manager the label system still
 * gets it.
 */
#include "GuiInterfaces/guides/ReportGuideEvent.h"

#include "datalayer/CGuideManage.h"
#include "datalayer/GameData.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"

void ReportGuideEvent(int type, int argument, const char* text) {
    if (g_pGuideManage) g_pGuideManage->NotifyGuideEvent(type, argument, text);
    GuideLabelSystem_Instance().OnGuideEvent(type, argument, text);
}
