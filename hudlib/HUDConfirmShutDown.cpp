/*
 * Looks up both texts by key on each call and leaves the asking to HUDAskConsent.
 */
#include "hudlib/HUDConfirmShutDown.h"

#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDStringTable.h"

bool HUDConfirmShutDown() {
    return HUDAskConsent(GetHUDString("IDS_DLG_CHARSELEXIT_EXIT_CONFIRM"), GetHUDString("IDS_PLEASE_CONFIRM"),
                         CHUDMessageBox::kYes | CHUDMessageBox::kNo);
}
