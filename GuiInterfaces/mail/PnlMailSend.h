// The send form of the mail box ("DlgMail_Outbox.xml"). For now it keeps what the bag and the viewer hand
// it: up to seven attached bag slots and the receiver and title of a reply.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "hudlib/HUDPanel.h"

class PnlMailSend : public CHUDPanel {
public:
    static constexpr int kSlots = 7;
    static constexpr std::size_t kTitleShown = 12;

    // Becomes the module-wide instance.
    explicit PnlMailSend(CHUDWindow* parent);
    ~PnlMailSend() override;
    PnlMailSend(const PnlMailSend&) = delete;
    PnlMailSend& operator=(const PnlMailSend&) = delete;

    void OnShow() override;
    void OnHide() override;
    // Showing or hiding the form (or the mail box) resets it: every attached item goes back to the bag.
    void OnShowHide();
    // The bag slot takes the first free attachment place; a full form ignores it.
    void AddAttachment(std::int32_t bagSlot);
    // The receiver and "IDS_PNLMAIL_RE_SUFIX" + title, cut after the 12th character.
    void SetReply(const std::wstring& receiver, const std::wstring& title);

    // Bag slot of each attachment place, -1 when free.
    const std::array<std::int32_t, kSlots>& GetAttachments() const { return attachments_; }
    const std::wstring& GetReceiver() const { return receiver_; }
    const std::wstring& GetTitle() const { return title_; }

private:
    std::array<std::int32_t, kSlots> attachments_;
    std::wstring receiver_;
    std::wstring title_;
};

// Null while the panel does not exist.
extern PnlMailSend* g_pPnlMailSend;
