// The world screen: every dialog of the game in the world, made by its registry in a fixed order after
// its three service objects (side-window registry, tussle sign tracker, map-pack watcher), which the
// screen deletes before its dialogs. The shell's screen keeps its dialogs back until they are first
// needed (the screen made active, a message from the server, a lookup by name): the login screen starts
// without them.
#pragma once

#include <functional>
#include <set>

#include "hudlib/HUDDesktop.h"

class ShrinkToCtrlPanel;

class ScreenWorld : public CHUDDesktop {
public:
    enum class DialogTiming { AtStart, OnFirstNeed };

    explicit ScreenWorld(DialogTiming timing = DialogTiming::AtStart)
        : CHUDDesktop(2, "ScreenWorld"), timing_(timing) {}
    ~ScreenWorld() override;
    // The service objects, then (at start) the dialogs. Always true; a dialog that cannot be made is
    // left out.
    bool CreateDialogs() override;
    // Makes the dialogs once, when they were kept back, and then runs the made hook.
    void EnsureDialogs() override;
    bool AreDialogsMade() const { return made_; }
    // Runs after dialogs kept back have been made (what start-up did with them once they existed).
    void SetDialogsMadeHook(std::function<void()> hook) { madeHook_ = std::move(hook); }
    // The dragged dialog's side window follows it.
    void OnDialogDragged(CHUDDialogDragArgs& args) override;
    // A hidden dialog shrinks into the control its layout names.
    void OnDialogShowHide(CHUDDialog* dialog, bool shown) override;
    // Every dialog shown beyond the world's standing ones closes, but one kept across sessions: what the player or
    // the server opened for the character ends with it.
    void OnSessionEnded() override;
    // The world's standing windows are decided once, by what shows as the first session begins (after the
    // windows' own steps of the login: the bars, chat and mini map that start-up and the login showed); a later
    // login, or the same one sent again, adds nothing to them.
    void OnSessionBegun() override;
    // The first fly widget of the overlays that last flew for this window or is idle; null when none.
    ShrinkToCtrlPanel* FindFlyWidget(CHUDWindow* window) const;

private:
    void MakeDialogs();
    void NoteStanding();

    DialogTiming timing_;
    bool made_ = false;
    bool making_ = false;
    std::function<void()> madeHook_;
    // The world's standing windows (bars, chat, mini map): the dialogs shown as the first session began; until
    // then, those shown once the dialogs were made.
    std::set<const CHUDWindow*> standing_;
    bool standingDecided_ = false;
};
