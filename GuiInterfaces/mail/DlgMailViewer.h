// The mail viewer ("DlgMail_Open.xml" on the world screen): one mail opened from an inbox with its
// sender, title, body, money or price and up to seven attachments; taking, paying, replying, returning
// and deleting are mail operations whose answers update it.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDFrame;
class CHUDKeyMsg;
class CHUDLabel;
class CHUDMultilineEditBox;
class CHUDPicture;
class HUDSlot;

namespace engine {
class MessageReader;
}

class DlgMailViewer : public CHUDDialog {
public:
    static constexpr int kSlots = 7;
    static constexpr std::int32_t kContainerCode = 37;
    static constexpr std::uint32_t kMsgLogout = 4;
    static constexpr std::uint32_t kMsgTrumpInfo = 418;   // INLMSG_MAIL_TRUMP_INFO_UPDATE
    static constexpr std::uint32_t kMsgDetail = 616;      // INLMSG_S2O_MAIL_DETAIL_RESPONSE
    static constexpr std::uint32_t kMsgOperate = 617;     // INLMSG_S2O_MAIL_OPERATE_RESPONSE
    static constexpr std::uint32_t kMsgPartnerInfo = 652; // INLMSG_O2C_MAIL_PARTNER_UPDATE
    static constexpr std::uint32_t kGreyFlag = 4;

    // Becomes the module-wide instance.
    DlgMailViewer();
    ~DlgMailViewer() override;
    DlgMailViewer(const DlgMailViewer&) = delete;
    DlgMailViewer& operator=(const DlgMailViewer&) = delete;

    int OnInitDialog() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Asks the server to open the mail (it answers with the detail) and shows its header.
    void Open(const std::string& key);
    void Clear();
    void OnMailDetail();
    void OnOperateResponse(std::uint32_t op, std::uint32_t result, const std::string& key);
    // Pays an unpaid mail after the player agrees.
    void Pay();
    void TakeAttachment(int slot);
    void ClickAttachment(int slot);
    void Delete();
    void Reply();
    void UpdateButtons();
    // The first attachment slot whose object has that item template id, or null.
    HUDSlot* FindAttachmentSlot(std::int32_t templateId) const;

    const std::string& GetOpenKey() const { return key_; }
    bool IsPaid() const { return paid_; }

    struct Controls {
        HUDSlot* m_pSlots[kSlots] = {};
        CHUDFrame* m_pFrm = nullptr;
        CHUDFrame* m_pFrmTextBG = nullptr;
        CHUDPicture* m_pPicType = nullptr;
        CHUDLabel* m_pLblFrom = nullptr;
        CHUDLabel* m_pLblTitle = nullptr;
        CHUDFrame* m_pFrmAnnexBG = nullptr;
        CHUDFrame* m_pFrmBtnPayGetArea = nullptr;
        CHUDPicture* m_pPicBtnPay2GetBG = nullptr;
        CHUDButton* m_pBtnPay4Get = nullptr;
        CHUDButton* m_pBtnTakeMoney = nullptr;
        CHUDLabel* m_pLblPay = nullptr;
        CHUDLabel* m_pLblPayInfo = nullptr;
        CHUDButton* m_pBtnReply = nullptr;
        CHUDButton* m_pBtnRTS = nullptr;
        CHUDButton* m_pBtnDelete = nullptr;
        CHUDButton* m_pBtnHelp = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
        CHUDMultilineEditBox* m_pEdtSubject = nullptr;
    } m_ui;

private:
    void ShowHeader();
    void ShowAttachments();
    void ClearSlot(int slot);
    void UpdateLateRecords(bool trumps);
    int SlotOfSender(const CHUDEventArgs* args) const;
    void OnAttachmentClick(CHUDEventArgs* args);
    void OnPayButton(CHUDEventArgs*);
    void OnTakeMoney(CHUDEventArgs*);
    void OnReturn(CHUDEventArgs*);
    void OnDeleteButton(CHUDEventArgs*);
    void OnReplyButton(CHUDEventArgs*);
    void OnHelp(CHUDEventArgs*);
    void OnClose(CHUDEventArgs*);

    std::string key_;
    std::int32_t state_ = 0;
    std::int32_t senderKind_ = 0;
    bool paid_ = false;
};

// Null while the dialog does not exist.
extern DlgMailViewer* g_pDlgMailViewer;
