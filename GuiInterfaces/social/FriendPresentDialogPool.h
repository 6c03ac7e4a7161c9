// The present dialogs of the present button: one per present shown at the same time, reused once hidden
// and destroyed only all at once.
#pragma once

#include <vector>

class DlgFriendLargess;

class FriendPresentDialogPool {
public:
    FriendPresentDialogPool() = default;
    virtual ~FriendPresentDialogPool() = default;
    FriendPresentDialogPool(const FriendPresentDialogPool&) = delete;
    FriendPresentDialogPool& operator=(const FriendPresentDialogPool&) = delete;

    // The first pooled dialog that is hidden, else a new one made from "DlgFriendPresent.xml" on the world
    // screen; null when it cannot be made.
    DlgFriendLargess* Acquire();
    // True while any pooled dialog shows (the present action 127 is blocked then).
    bool IsAnyShown() const;
    const std::vector<DlgFriendLargess*>& GetDialogs() const { return dialogs_; }

protected:
    std::vector<DlgFriendLargess*> dialogs_;
};
