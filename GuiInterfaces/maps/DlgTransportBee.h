// The teleport-record dialog ("DlgTransport.xml"): one row panel per record place (8 plus the places the
// player bought, at most 20), the teleport item's remaining uses, and the button that buys one more place.
// Its start-up also installs the memory-item prompt that answers the server's questions about single-use
// memory items.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "hudlib/HUDDialog.h"
#include "hudlib/HUDString.h"
#include "hudlib/HUDWindowRef.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class CHUDListView;
class PnlTransportBeeItem;
class TZorMessageBox;
struct ItemInstanceRecord;

namespace engine {
class MessageReader;
}

class DlgTransportBee : public CHUDDialog {
public:
    static constexpr int kBaseRecords = 8;
    static constexpr int kMaxExtraRecords = 12;
    static constexpr std::int32_t kExtraRecordsAttribute = 176;
    static constexpr std::int32_t kTeleportItemKind = 45;
    static constexpr std::int32_t kOpenSlotContainer = 25;
    static constexpr std::int32_t kRule = 1029;
    static constexpr std::uint16_t kOpRecord = 0;
    static constexpr std::uint16_t kOpClosed = 5;
    static constexpr std::uint32_t kMsgOperationRequest = 623; // INLMSG_C2S_BEE_OPERATION_REQUEST
    static constexpr std::uint32_t kMsgTitleChange = 624;      // INLMSG_C2S_BEE_TITLE_CHANGE_REQUEST
    static constexpr std::uint32_t kMsgRecordList = 625;       // INLMSG_S2C_BEE_RECORD_LIST_NOTIFY
    static constexpr std::uint32_t kMsgOperationResponse = 626; // INLMSG_S2C_BEE_OPERATION_RESPONSE
    static constexpr std::uint32_t kMsgItemUpdate = 627;       // INLMSG_S2C_BEE_ITEM_UPDATE
    static constexpr std::uint32_t kMsgRequestOpenSlot = 474;  // INLMSG_REQUEST_OPENSLOT
    static constexpr std::uint32_t kMsgMemoryItemAsk = 251;    // INLMSG_USEMEMORY_ITEM_ASK
    static constexpr std::uint32_t kMsgMemoryItemResponse = 252; // INLMSG_USEMEMORY_ITEM_RESPONSE
    static constexpr const char* kRecordIdProperty = "BEE_RECORD_ID";

    // Becomes the module-wide instance.
    DlgTransportBee();
    ~DlgTransportBee() override;
    DlgTransportBee(const DlgTransportBee&) = delete;
    DlgTransportBee& operator=(const DlgTransportBee&) = delete;

    // Once, at the end of the HUD's start-up: installs the memory-item prompt; non-zero on success.
    static int Init();
    static bool IsStarted();
    // The memory-item prompt's answer to message 251; true for that message.
    static bool OnMemoryItemAsk(engine::MessageReader* reader);

    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // The guide's target of the text "[prefix]&map&x&z[&control]": while the dialog is shown, the first row
    // whose record lies on that map at those whole coordinates (or that row's child of the name); else null.
    CHUDWindow* FindRecordWindow(const char* text) const;

    // The rows' panels in row order.
    int GetRowCount() const;
    PnlTransportBeeItem* GetRow(int row) const;
    CHUDButton* GetOpenButton() const { return m_ui.m_pBtnAddGrid; }
    CHUDLabel* GetCountLabel() const { return m_ui.m_pLblCount; }
    TZorMessageBox* GetErrorBox() const { return errorBox_; }
    TZorMessageBox* GetConfirmBox() const { return confirmBox_; }

    // The shared confirmation box: made on first use, then only its OK action changes while it is open.
    TZorMessageBox* AskConfirm(const CHUDString& text, std::function<void(TZorMessageBox*)> onOk);
    void ShowError(const char* textKey);

    // The teleport item in the bag, or null.
    static const ItemInstanceRecord* FindTeleportItem();
    static void SendOperation(std::uint16_t operation, std::int32_t recordIndex);
    // The OK of a teleport confirmation: uses the teleport item on the record of the box's property.
    static void Teleport(TZorMessageBox* box);

private:
    static int ExtraRecords();
    void BuildRows();
    PnlTransportBeeItem* AddRow(std::int32_t recordIndex);
    void DeleteRows();
    void RefreshRows();
    void UpdateOpenButton();
    void UpdateCount();
    void CloseBoxes();

    void OnClose(CHUDEventArgs*);
    void OnOpen(CHUDEventArgs*);
    void OnConfirmOk(TZorMessageBox* box);
    void OnConfirmClosed(TZorMessageBox* box);
    void OnErrorClosed(TZorMessageBox* box);

    struct Controls {
        CHUDButton* m_pBtnHelp = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
        CHUDWindow* m_pFrm = nullptr;
        CHUDWindow* m_pFrmListBG = nullptr;
        CHUDLabel* m_pLblCount = nullptr;
        CHUDListView* m_pLstv = nullptr;
        CHUDButton* m_pBtnCloseBottom = nullptr;
        CHUDButton* m_pBtnAddGrid = nullptr;
    } m_ui;
    HUDWindowRef<TZorMessageBox> errorBox_;
    HUDWindowRef<TZorMessageBox> confirmBox_;
    std::function<void(TZorMessageBox*)> confirmOk_;
};

// Null while the dialog does not exist.
extern DlgTransportBee* g_pDlgTransportBee;
