// The shell-side starter of the HUD: the three start-up steps the client shell calls in order, the
// ready flag, the shared show and hide handlers of dialogs and panels, and the dialogs' host (the rule
// gate and the activation notice). The HUD library does not know the features: the client shell hands
// over what they do before the start-up steps run.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "hudlib/HUDDialogHost.h"
#include "hudlib/HUDEventSink.h"

class CHUDDesktop;
class CHUDLayoutReader;
class CHUDWindow;

// The feature side of PostInitHUD.
struct CHUDPostInitSteps {
    // Feature initialisers in start-up order; each answers non-zero on success.
    std::vector<std::function<int()>> initialisers;
    // Refreshes and shows the server list and answers true when the login screen is to come first
    // (the server list exists and the view mode is the front end); null or false: the world screen.
    std::function<bool()> showServerList;
    // True when the player is not in the game yet (the view mode is the front end): the login screen is
    // the one wanted. Null: never.
    std::function<bool()> wantsLoginScreen;
};

// The feature side of PreInitHUD, InitHUD and the shared handlers. Any member may be left empty.
struct CHUDShellLinks {
    // The shell's own layout readers, in registration order (owned by the widget factory).
    std::function<std::vector<CHUDLayoutReader*>()> makeReaders;
    // The login, world, big-map and loading screens, in that order (the empty screen is the HUD's).
    std::function<std::vector<CHUDDesktop*>()> makeScreens;
    // Gives an existing HUD effects holder the interface effects manager.
    std::function<void()> attachHUDEffects;
    // True when an active map rule bars the window id (the rule shows its refusal).
    std::function<bool(int windowId)> isDialogBlockedByRule;
    // True when `shown` is none of the three quit dialogs and one of them is visible.
    std::function<bool(CHUDWindow* shown)> isHeldByQuitDialog;
    // The data layer's guide manager's trigger for a dialog shown (before its guide event).
    std::function<void(int dialogId)> guideTrigger;
    // A guide event (20, window id, "1" shown or "0" hidden): the data layer's guide manager hears it first,
    // then the guide labels.
    std::function<void(int type, int argument, const char* text)> guideEvent;
    // The side-window registry: a window shown, hidden or activated.
    std::function<void(CHUDWindow*)> sideWindowShown;
    std::function<void(CHUDWindow*)> sideWindowHidden;
    std::function<void(CHUDWindow*)> sideWindowRaised;
};

class CHUDInterface : public IHUDDialogHost {
public:
    static constexpr int kLoginScreen = 1;
    static constexpr int kWorldScreen = 2;
    static constexpr int kEmptyScreen = 5;
    static constexpr int kGuideDialogEvent = 20;

    CHUDInterface();
    ~CHUDInterface() override;

    // HUD folder "HUD\\", the HUD manager with the screen size and default font, the resources, the
    // shell's layout readers. 1 on success; 0 with its message in the HUD debug log.
    int PreInitHUD(int width, int height, const char* defaultFont);
    // The five screens (the first registered is active) and their dialogs (a screen whose dialogs
    // cannot all be made is remembered as incomplete); the HUD effects; sets ready. 1.
    int InitHUD();
    // Runs the feature initialisers in order (the first that fails answers 0 at once: no later
    // initialiser, no screen choice, no script), makes the login screen active when the server list was
    // shown, else the world screen, and runs "Layout.lua" of the HUD folder; a script that cannot be
    // read or fails is reported and start-up goes on. When the screen wanted is incomplete, or the login
    // screen is wanted but has no server list, that is reported and the empty screen is made active
    // instead: a broken login screen never passes for the world. 1.
    int PostInitHUD();
    void SetPostInitSteps(CHUDPostInitSteps steps) { postInitSteps_ = std::move(steps); }
    void SetShellLinks(CHUDShellLinks links) { links_ = std::move(links); }
    bool IsReady() const { return ready_ != 0; }

    // The sink that owns the shared handlers (the owner of their bindings).
    CHUDEventSink& GetEventSink() { return sink_; }

    // Shared handlers. Shown (103): while a quit dialog is visible any other dialog is hidden again at
    // once and nothing else happens; otherwise the guides and the side window are told.
    void OnDialogShown(CHUDEventArgs* args);
    void OnDialogHidden(CHUDEventArgs* args);
    void OnDialogShownPlain(CHUDEventArgs* args);
    void OnDialogHiddenPlain(CHUDEventArgs* args);
    // Panels (105, 106): the guide event and the side-window registry.
    void OnPanelShown(CHUDEventArgs* args);
    void OnPanelHidden(CHUDEventArgs* args);
    // Close buttons (107): hides the dialog the sender belongs to.
    void HideOwnerDialog(CHUDEventArgs* args);
    // Binds OnDialogShown and OnDialogHidden to a dialog's events 103 and 104.
    void BindDialogHandlers(CHUDWindow* dialog);

    // IHUDDialogHost.
    bool IsDialogAllowed(CHUDDialog* dialog) override;
    void NotifyDialogActivated(CHUDDialog* dialog) override;

private:
    void GuideEvent(int id, const char* text);

    CHUDEventSink sink_;
    std::uint8_t ready_ = 0;
    CHUDPostInitSteps postInitSteps_;
    CHUDShellLinks links_;
    std::vector<int> incompleteScreens_;
};

CHUDInterface& CHUDInterface_Instance();
