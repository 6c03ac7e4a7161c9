// The side windows that stand at the left of configured world-screen dialogs: one recommended-goods
// window per configured dialog name (the data layer's dialog configuration), made on first need and
// kept until the HUD ends (the world screen owns them). A dialog that is not configured counts as an
// owner when it holds a visible child whose name is configured; the first configured name in data
// order wins. Windows with no name have no side window.
#pragma once

#include <string>
#include <vector>

class CHUDWindow;
class DlgDirectMall;

class SideWindowRegistry {
public:
    SideWindowRegistry() = default;
    SideWindowRegistry(const SideWindowRegistry&) = delete;
    SideWindowRegistry& operator=(const SideWindowRegistry&) = delete;

    DlgDirectMall* Find(const char* key) const;
    // The window's configured name, else the first configured name of a visible child; null when none.
    const char* GetOwnerKey(CHUDWindow* window) const;
    // The side window of the first configured name that names a visible child of the window.
    DlgDirectMall* FindByVisibleChild(CHUDWindow* window) const;
    // The registered side window of the key, else a new one on the world screen; null when it cannot
    // be made.
    DlgDirectMall* GetOrCreate(const char* key);

    // A dialog or panel was shown: its side window moves to the left of the dialog and refreshes.
    void ShowFor(CHUDWindow* window);
    // A dialog or panel was hidden: the side windows of its name and of its configured children hide.
    void HideFor(CHUDWindow* window);
    // A dialog is coming to the front: its side window comes first, just below it.
    void Raise(CHUDWindow* window);
    // A dialog moved: its side window follows to its left edge.
    void PlaceLeftOf(CHUDWindow* window);

    const std::vector<DlgDirectMall*>& GetSideWindows() const { return windows_; }

private:
    DlgDirectMall* FindFor(CHUDWindow* window) const;

    std::vector<DlgDirectMall*> windows_; // in creation order; the world screen owns them
};

// Made by the world screen's registry, deleted by the world screen; null otherwise.
extern SideWindowRegistry* g_pSideWindowRegistry;
