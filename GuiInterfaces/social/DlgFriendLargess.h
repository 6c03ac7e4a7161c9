// The friend gift dialog: the floating present windows it has put on the screen. The gift feature makes
// them; other dialogs only ask for them to go.
#pragma once

#include <vector>

class CHUDWindow;

class DlgFriendLargess {
public:
    // Becomes the module-wide instance.
    DlgFriendLargess();
    ~DlgFriendLargess();
    DlgFriendLargess(const DlgFriendLargess&) = delete;
    DlgFriendLargess& operator=(const DlgFriendLargess&) = delete;

    void AddPresentObject(CHUDWindow* present) {
        if (present) presents_.push_back(present);
    }
    // Hides every floating present window and forgets it.
    void ClearPresentObjects();
    bool IsAnyPresentVisible() const;
    const std::vector<CHUDWindow*>& GetPresentObjects() const { return presents_; }

private:
    std::vector<CHUDWindow*> presents_;
};

// Null while the dialog does not exist.
extern DlgFriendLargess* g_pDlgFriendLargess;
