#include "GuiInterfaces/mail/PnlMailSend.h"

#include "hudlib/HUDStringTable.h"

PnlMailSend* g_pPnlMailSend = nullptr;

PnlMailSend::PnlMailSend(CHUDWindow* parent) : CHUDPanel(parent, -1, HUD_RECT()) {
    attachments_.fill(-1);
    g_pPnlMailSend = this;
}

PnlMailSend::~PnlMailSend() {
    if (g_pPnlMailSend == this) g_pPnlMailSend = nullptr;
}

void PnlMailSend::OnShow() {
    OnShowHide();
}

void PnlMailSend::OnHide() {
    OnShowHide();
}

void PnlMailSend::OnShowHide() {
    receiver_.clear();
    title_.clear();
    attachments_.fill(-1);
}

void PnlMailSend::AddAttachment(std::int32_t bagSlot) {
    for (std::int32_t& place : attachments_)
        if (place < 0) {
            place = bagSlot;
            return;
        }
}

void PnlMailSend::SetReply(const std::wstring& receiver, const std::wstring& title) {
    Show(1);
    receiver_ = receiver;
    title_ = GetHUDString("IDS_PNLMAIL_RE_SUFIX") + title;
    if (title_.size() > kTitleShown) title_.resize(kTitleShown);
}
