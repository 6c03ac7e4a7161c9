// The friend-gift dialog: the presents that float over the screen while a gift is shown. Only what the
// system menu asks of it so far.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgFriendLargess : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgFriendLargess();
    ~DlgFriendLargess() override;
    DlgFriendLargess(const DlgFriendLargess&) = delete;
    DlgFriendLargess& operator=(const DlgFriendLargess&) = delete;

    // Removes the floating present objects (counted here until the gifts float).
    void ClearPresentObjects() { ++clears_; }
    int GetClearCount() const { return clears_; }

private:
    int clears_ = 0;
};

// Null while the dialog does not exist.
extern DlgFriendLargess* g_pDlgFriendLargess;
