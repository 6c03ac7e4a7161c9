/*
 * Queues the ids of announced presents and opens them one by one, oldest first, on each click of a
 * button. A notice adds an id and shows the button in that present's style; a click takes the
 * front id, copies its record into a dialog and removes it from the shared present store. The
 * queue holds only ids, so each is looked up again when used, as its record may be gone by then.
 * Logout empties the queue and destroys the dialogs.
 */
#include "GuiInterfaces/social/DlgFriendPresentBtn.h"

#include "GuiInterfaces/social/DlgFriendLargess.h"
#include "datalayer/CDAOFriendPresent.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEventArgs.h"
#include "scene/ActionRules.h"
#include "shell/DataLayer.h"

DlgFriendPresentBtn* g_pDlgFriendPresentBtn = nullptr;

namespace {

constexpr const char* kSprite = "hud\\Sprite\\FriendPresent.spr";
constexpr std::uint32_t kDlgFriendPresentBtnMessages[] = {DlgFriendPresentBtn::kMsgPresentNotify, DlgFriendPresentBtn::kMsgLogout};

const FriendPresentTemplate* TemplateOf(const FriendPresentRecord& present) {
    return g_pDataTemplate ? g_pDataTemplate->GetFriendPresentTemplate(present.templateKind, present.templateLevel)
                           : nullptr;
}

} // namespace

DlgFriendPresentBtn::DlgFriendPresentBtn() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgFriendPresentBtn = this;
    for (std::uint32_t id : kDlgFriendPresentBtnMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgFriendPresentBtn::OnMessage));
}

DlgFriendPresentBtn::~DlgFriendPresentBtn() {
    for (std::uint32_t id : kDlgFriendPresentBtnMessages) DataLayer_Instance().Unsubscribe(id, this);
    // Cleared only if it still points here, so a newer instance keeps its registration.
    if (g_pDlgFriendPresentBtn == this) g_pDlgFriendPresentBtn = nullptr;
}

int DlgFriendPresentBtn::OnInitDialog() {
    m_ui.m_pBtn = dynamic_cast<CHUDButton*>(FindWindowByName("DlgFriendPresent_Btn_Btn"));
    if (!m_ui.m_pBtn) return 0;
    m_ui.m_pPic = FindWindowByName("DlgFriendPresent_Btn_PicSprShowBox");
    if (!m_ui.m_pPic) return 0;
    m_ui.m_pBtn->BindNativeEvent(this, HUDEvent::Click, &DlgFriendPresentBtn::OpenNextPresent);
    m_ui.m_pPic->SetSprite(kSprite);
    return 1;
}

// Returns false, with the button left as it is, when the store has no such record or the record
// has no template.
bool DlgFriendPresentBtn::ShowButtonFor(std::uint32_t presentId) {
    const FriendPresentRecord* present = g_pDaoFriendPresent ? g_pDaoFriendPresent->GetPresent(presentId) : nullptr;
    const FriendPresentTemplate* t = present ? TemplateOf(*present) : nullptr;
    if (!t) return false;
    if (m_ui.m_pBtn) m_ui.m_pBtn->SetBGStyle(CHUDRes_Instance().GetBGStyle(t->buttonStyle));
    Show(1);
    return true;
}

void DlgFriendPresentBtn::OpenNextPresent(CHUDEventArgs*) {
    if (IsActionBlocked(kOpenAction, true) || !g_pDaoFriendPresent) return;
    if (pending_.empty()) return;
    const std::uint32_t id = pending_.front();
    const FriendPresentRecord* present = g_pDaoFriendPresent->GetPresent(id);
    if (!present) {
        pending_.pop_front(); // vanished meanwhile: dropped
        return;
    }
    // Notices restyle the button for the newest present, so it is set back to the one being
    // opened.
    ShowButtonFor(id);
    // The present leaves the queue only once a dialog holds it.
    DlgFriendLargess* dialog = Acquire();
    // Without a dialog the id stays at the front, and a later click tries it again.
    if (!dialog) return;
    pending_.pop_front();
    dialog->SetPresent(*present);
    dialog->Fill();
    dialog->Show(1);
    // Removal comes last because the record pointer belongs to the store; SetPresent has made the
    // dialog's own copy by now.
    g_pDaoFriendPresent->RemovePresent(id);
    if (g_pDaoFriendPresent->IsEmpty()) Show(0);
}

void DlgFriendPresentBtn::ClosePresentDialogs() {
    // The list is emptied before any dialog goes, so the member never holds pointers to destroyed
    // dialogs.
    const std::vector<DlgFriendLargess*> dialogs = std::move(dialogs_);
    dialogs_.clear();
    for (DlgFriendLargess* dialog : dialogs) {
        // A dialog on a desktop is removed through it; one without a desktop is deleted directly.
        if (CHUDDesktop* screen = dialog->GetDesktop())
            screen->RemoveDialog(dialog, true);
        else
            delete dialog;
    }
}

int DlgFriendPresentBtn::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId == kMsgLogout) {
        pending_.clear();
        ClosePresentDialogs();
        Show(0);
        return 1;
    }
    if (messageId != kMsgPresentNotify || !reader) return 0;
    const std::uint32_t id = reader->TakeBits(32);
    // The record must already be in the store when the notice arrives; an unknown id is not
    // queued.
    if (reader->Overrun() || !g_pDaoFriendPresent || !g_pDaoFriendPresent->GetPresent(id)) return 1;
    pending_.push_back(id);
    ShowButtonFor(id);
    return 1;
}
