// The client shell's render lock: every render holds it for one whole frame. The shell object makes it
// and registers it here while it lives; features that draw from a thread of their own, or that change
// what such a thread draws, take it through GetRenderLock() (null when no shell exists: nothing to hold).
#pragma once

#include "services/system/ThreadHelpers.h"

CriticalLock* GetRenderLock();
void SetRenderLock(CriticalLock* lock);
