// The dialog read from "DlgGangAppoint.xml" on the world screen. For now it only names the gang posts.
#pragma once

#include <string>

#include "hudlib/HUDDialog.h"

class DlgGangAppoint : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgGangAppoint();
    ~DlgGangAppoint() override;
    DlgGangAppoint(const DlgGangAppoint&) = delete;
    DlgGangAppoint& operator=(const DlgGangAppoint&) = delete;

    // The name of a gang post: the data's post name (empty when it has none).
    std::wstring GetPostName(int post) const;
};

// Null until the dialog is created.
extern DlgGangAppoint* g_pDlgGangAppoint;
