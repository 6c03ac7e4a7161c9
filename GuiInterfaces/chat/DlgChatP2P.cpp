#include "GuiInterfaces/chat/DlgChatP2P.h"

#include <algorithm>
#include <vector>

#include "GuiInterfaces/slots/SlotObject.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"

namespace {
std::vector<DlgChatP2P*>& OpenDialogs() {
    static std::vector<DlgChatP2P*> dialogs;
    return dialogs;
}
} // namespace

DlgChatP2P::DlgChatP2P() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    OpenDialogs().push_back(this);
}

DlgChatP2P::~DlgChatP2P() {
    auto& dialogs = OpenDialogs();
    dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), this), dialogs.end());
}

DlgChatP2P* DlgChatP2P::GetActive() {
    CHUDInput* input = CHUDInput_Existing();
    CHUDDesktop* screen = input ? input->GetActiveScreen() : nullptr;
    CHUDWindow* focus = screen ? screen->GetFocusWindow() : nullptr;
    if (!focus) return nullptr;
    for (DlgChatP2P* dialog : OpenDialogs())
        if (dialog->IsVisible() && dialog->Holds(focus)) return dialog;
    return nullptr;
}

int DlgChatP2P::InsertItem(SlotObject* object) {
    if (!object || object->GetKind() != SlotObject::kItem) return 0;
    Show(1);
    return itemInserter_ ? (itemInserter_(object) ? 1 : 0) : 0;
}

int DlgChatP2P::InsertLink(int kind, const std::uint8_t* record) {
    if (!record) return 0;
    Show(1);
    return linkInserter_ ? (linkInserter_(kind, record) ? 1 : 0) : 0;
}
