// The dialog read from "DlgStorage.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgStorage : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgStorage();
    ~DlgStorage() override;
    DlgStorage(const DlgStorage&) = delete;
    DlgStorage& operator=(const DlgStorage&) = delete;
};

// Null while the dialog does not exist.
extern DlgStorage* g_pDlgStorage;
