#include "hudlib/HideAllLoginDialogs.h"

#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDWindow.h"

namespace {

constexpr int kLoginScreen = 1;

struct HideArgs {
    CHUDDesktop* screen;
    CHUDWindow* keep;
};

void HideDialogUnlessKept(CHUDWindow* dialog, void* user) {
    const auto* args = static_cast<const HideArgs*>(user);
    if (dialog == args->keep || args->screen->IsModal(dialog)) return;
    if (dialog->IsVisible()) dialog->Show(0);
}

} // namespace

void HideAllLoginDialogs(CHUDWindow* keep) {
    CHUDInput* input = CHUDInput_Existing();
    CHUDDesktop* login = input ? input->FindScreen(kLoginScreen) : nullptr;
    if (!login) return;
    HideArgs args{login, keep};
    login->ForEachDialog(&HideDialogUnlessKept, &args);
}
