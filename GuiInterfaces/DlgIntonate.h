// The casting bar shown while a spell is chanted.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class DlgIntonate : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgIntonate();
    ~DlgIntonate() override;
    // Shown with a chant of a kind below 7: tells the server the chant is cancelled (69).
    void CancelChant();
    void SetChantKind(std::int32_t kind) { chantKind_ = kind; }

private:
    std::int32_t chantKind_ = 0;
};

// Null while the dialog does not exist.
extern DlgIntonate* g_pDlgIntonate;
