// The activity record as the slots see it: done and total counts and the activity template id.
#pragma once

#include "datalayer/ActivityRecord.h"

using ActivityProgressRecord = ActivityRecord;
