// The dialog read from "DlgMiniMap.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgMiniMap : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgMiniMap();
    ~DlgMiniMap() override;
    DlgMiniMap(const DlgMiniMap&) = delete;
    DlgMiniMap& operator=(const DlgMiniMap&) = delete;
};

// Null while the dialog does not exist.
extern DlgMiniMap* g_pDlgMiniMap;
