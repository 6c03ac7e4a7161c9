// The surface types of "Attributes\\Surface.txt".
#pragma once

#include "services/attributes/CGameButeMgr.h"

class CSurfaceAttributeMgr : public CGameButeMgr {
public:
    bool Init(const char* fileName) override;
    void Term();
};
