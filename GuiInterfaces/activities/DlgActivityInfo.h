// The activity information ("DlgActivityInfo.xml" on the world screen): one activity that the player
// clicked in an activity timetable. For now it only remembers the activity and who opened it.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

struct ActivityRecord;

class DlgActivityInfo : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgActivityInfo();
    ~DlgActivityInfo() override;
    DlgActivityInfo(const DlgActivityInfo&) = delete;
    DlgActivityInfo& operator=(const DlgActivityInfo&) = delete;

    // Hides the dialog; with a record whose activity has a template, takes it and the opener's tag (1 the
    // gang activity dialog) and shows itself when asked to.
    void ShowActivity(const ActivityRecord* record, bool show, std::int32_t ownerTag);

    std::int32_t GetActivityId() const { return activityId_; }
    std::int32_t GetOwnerTag() const { return ownerTag_; }

private:
    std::int32_t activityId_ = 0;
    std::int32_t ownerTag_ = 0;
};

// Null while the dialog does not exist.
extern DlgActivityInfo* g_pDlgActivityInfo;
