/*
 * Brings the HUD up in three steps and passes dialog events on to the callbacks held in links_.
 * PreInitHUD prepares the manager, resources and layout readers; InitHUD builds the screens and
 * notes in incompleteScreens_ those whose dialogs failed; PostInitHUD consults that list to choose
 * the active screen. The links and post-init steps have to be set before the step that uses them,
 * and a callback left empty is skipped. The show and hide handlers work on the event's sender and
 * do nothing without one.
 */
#include "hudlib/CHUDInterface.h"

#include <algorithm>
#include <string>

#include "hudlib/CHUDRes.h"
#include "hudlib/HUDDebugLog.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDLayoutReader.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDScriptHost.h"
#include "hudlib/ScreenLayoutFailures.h"
#include "hudlib/HUDWidgetFactory.h"

// Built on the first call, and that construction is also what registers the dialog host.
CHUDInterface& CHUDInterface_Instance() {
    static CHUDInterface instance;
    return instance;
}

CHUDInterface::CHUDInterface() {
    CHUDDialog::SetDialogHost(this);
}

// Dialogs that outlive this object must not call into it, so the host pointer is cleared.
CHUDInterface::~CHUDInterface() {
    CHUDDialog::SetDialogHost(nullptr);
}

// CHUDRes::LoadResFile must have succeeded before this, because InitRes answers 0 without a parsed
// resource document. The manager is initialised first because the font styles are sized with its
// scale factor.
int CHUDInterface::PreInitHUD(int width, int height, const char* defaultFont) {
    CHUDManager& manager = CHUDManager_Instance();
    manager.SetHUDFolder("HUD\\");
    if (!manager.Init(width, height, defaultFont ? defaultFont : "")) {
        HUDDebugLogWriteLine("CHUDInterface::InitHUDSystem Failed");
        return 0;
    }
    if (!CHUDRes_Instance().InitRes()) {
        HUDDebugLogWriteLine("CHUDRes.InitRes Failed");
        return 0;
    }
    // The script state is closed at shut-down; a HUD started again in this process needs a new one.
    CHUDScriptHost_Instance().Open();
    // The shell's readers come once, after the library's.
    static bool readersAdded = false;
    // The flag is set only when makeReaders exists, so a call made without links does not use up
    // the single registration.
    if (!readersAdded && links_.makeReaders) {
        readersAdded = true;
        for (CHUDLayoutReader* reader : links_.makeReaders()) CHUDWidgetFactory_Instance().AddReader(reader);
    }
    return 1;
}

int CHUDInterface::InitHUD() {
    CHUDInput& input = CHUDInput_Instance();
    std::vector<CHUDDesktop*> screens;
    ClearScreenLayoutFailures();
    if (links_.makeScreens) screens = links_.makeScreens();
    // Appended last, so the shell's own screens are registered before it.
    screens.push_back(new CHUDDesktop(kEmptyScreen, "ScreenEmpty"));
    std::vector<CHUDDesktop*> added;
    for (CHUDDesktop* screen : screens) {
        // A refused screen still belongs to this method and is deleted; a null entry passes both
        // branches untouched.
        if (screen && !input.AddScreen(screen))
            delete screen;
        else if (screen)
            added.push_back(screen);
    }
    // A screen that fails keeps what it made and start-up goes on; PostInitHUD will not show it.
    incompleteScreens_.clear();
    for (CHUDDesktop* screen : added)
        if (!screen->CreateDialogs()) incompleteScreens_.push_back(screen->GetScreenId());
    if (links_.attachHUDEffects) links_.attachHUDEffects();
    ready_ = 1;
    return 1;
}

int CHUDInterface::PostInitHUD() {
    // An empty initialiser counts as a success.
    for (const auto& initialiser : postInitSteps_.initialisers)
        if (initialiser && !initialiser()) return 0;

    const bool login = postInitSteps_.showServerList && postInitSteps_.showServerList();
    // Asked only when the server list was not shown, so login and wantsLogin are never both true.
    // With false and then true, screen starts as 1 but ends as 5, because the login screen has no
    // list to show.
    const bool wantsLogin = !login && postInitSteps_.wantsLoginScreen && postInitSteps_.wantsLoginScreen();
    int screen = login || wantsLogin ? kLoginScreen : kWorldScreen;
    const auto incomplete = [this](int id) {
        return std::find(incompleteScreens_.begin(), incompleteScreens_.end(), id) != incompleteScreens_.end();
    };
    if (incomplete(screen)) {
        // The screen's own failure comes first: the layout it could not use, not a dialog it never made.
        const std::string layout = ScreenLayoutFailure(screen);
        CHUDManager_Instance().DebugPrintLine("Error, Screen " + std::to_string(screen) + " is incomplete" +
                                              (layout.empty() ? std::string() : ": its layout " + layout + " failed") +
                                              "; no screen is shown");
        screen = kEmptyScreen;
    } else if (wantsLogin) {
        CHUDManager_Instance().DebugPrintLine("Error, Screen 1 has no server list: no screen is shown");
        screen = kEmptyScreen;
    }
    CHUDInput_Instance().SetActiveScreen(screen);

    // The HUD runs on without its layout script; an unreadable file is logged by the reader itself.
    CHUDScriptHost& scripts = CHUDScriptHost_Instance();
    const std::string path = CHUDManager_Instance().GetHUDFolder() + "Layout.lua";
    if (!scripts.RunFile(path.c_str()) && !scripts.GetLastError().empty())
        CHUDManager_Instance().DebugPrintLine("Error, Run Script Failed " + path + ": " + scripts.GetLastError());
    return 1;
}

// Sends event type 20 with the window id; the text is "1" for shown and "0" for hidden.
void CHUDInterface::GuideEvent(int id, const char* text) {
    if (links_.guideEvent) links_.guideEvent(kGuideDialogEvent, id, text);
}

void CHUDInterface::OnDialogShown(CHUDEventArgs* args) {
    CHUDWindow* dialog = args ? args->sender : nullptr;
    if (!dialog) return;
    if (links_.isHeldByQuitDialog && links_.isHeldByQuitDialog(dialog)) {
        dialog->Show(0);
        return;
    }
    const int id = dialog->GetID();
    if (links_.guideTrigger) links_.guideTrigger(id);
    GuideEvent(id, "1");
    if (links_.sideWindowShown) links_.sideWindowShown(dialog);
}

// Hiding is not gated by the quit dialogs, so the guides hear "0" even while one is visible.
void CHUDInterface::OnDialogHidden(CHUDEventArgs* args) {
    CHUDWindow* dialog = args ? args->sender : nullptr;
    if (!dialog) return;
    GuideEvent(dialog->GetID(), "0");
    if (links_.sideWindowHidden) links_.sideWindowHidden(dialog);
}

// As OnDialogShown, but without the quit-dialog check and the guide trigger.
void CHUDInterface::OnDialogShownPlain(CHUDEventArgs* args) {
    CHUDWindow* dialog = args ? args->sender : nullptr;
    if (!dialog) return;
    GuideEvent(dialog->GetID(), "1");
    if (links_.sideWindowShown) links_.sideWindowShown(dialog);
}

// Sends no guide event, although its shown counterpart sends "1".
void CHUDInterface::OnDialogHiddenPlain(CHUDEventArgs* args) {
    CHUDWindow* dialog = args ? args->sender : nullptr;
    if (dialog && links_.sideWindowHidden) links_.sideWindowHidden(dialog);
}

void CHUDInterface::OnPanelShown(CHUDEventArgs* args) {
    OnDialogShownPlain(args);
}

// Differs from OnDialogHiddenPlain in that the guides also hear "0".
void CHUDInterface::OnPanelHidden(CHUDEventArgs* args) {
    CHUDWindow* panel = args ? args->sender : nullptr;
    if (!panel) return;
    GuideEvent(panel->GetID(), "0");
    if (links_.sideWindowHidden) links_.sideWindowHidden(panel);
}

// Climbs from the sender itself through its parents and stops at the first dialog, so with nested
// dialogs the innermost one is hidden and the outer stays.
void CHUDInterface::HideOwnerDialog(CHUDEventArgs* args) {
    for (CHUDWindow* w = args ? args->sender : nullptr; w; w = w->GetParent())
        if (auto* dialog = dynamic_cast<CHUDDialog*>(w)) {
            dialog->Show(0);
            return;
        }
}

void CHUDInterface::BindDialogHandlers(CHUDWindow* dialog) {
    if (!dialog) return;
    dialog->BindNativeEvent(this, HUDEvent::Show, &CHUDInterface::OnDialogShown);
    dialog->BindNativeEvent(this, HUDEvent::Hide, &CHUDInterface::OnDialogHidden);
}

// Everything is allowed when no rule callback is set, and so is a null dialog.
bool CHUDInterface::IsDialogAllowed(CHUDDialog* dialog) {
    if (!dialog || !links_.isDialogBlockedByRule) return true;
    return !links_.isDialogBlockedByRule(dialog->GetID());
}

void CHUDInterface::NotifyDialogActivated(CHUDDialog* dialog) {
    if (dialog && links_.sideWindowRaised) links_.sideWindowRaised(dialog);
}
