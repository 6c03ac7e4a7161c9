// The speaker (bugle) input, read from "DlgChat_Speaker.xml" on the world screen: using a speaker item
// opens it; the player writes one line with faces and item links and sees it as the speaker banner will
// show it; sending asks the server to use up the item (693). Reached through g_pDlgBugleInput, null until
// the dialog exists.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "game/items/HeldItem.h"
#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class GuiStringEvent;
class CHUDLabel;
class HUDRichEditBox;
class RichDocument;
class SlotObject;
struct ItemInstanceRecord;

namespace engine {
class MessageReader;
}

class DlgBugleInput : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgSend = 693;   // INLMSG_BUGLE_DEST_PACK_REQUEST
    static constexpr std::uint32_t kMsgResult = 255; // INLMSG_NOTIFY_SPEAKER_RESULT
    static constexpr std::uint32_t kMsgPlayerLogout = 4; // INLMSG_S2C_PLAYER_LOGOUT
    static constexpr std::int32_t kRule = 1028;
    static constexpr std::uint32_t kFlyingStatus = 2048;
    static constexpr int kMaxFaces = 10;
    static constexpr std::int32_t kErrorTooManyFaces = 177;
    static constexpr int kDefaultColorStyle = 10003;

    DlgBugleInput();
    ~DlgBugleInput() override;

    int OnInitDialog() override;
    void Show(int flag) override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // A speaker item was used: the dialog shows for it in the item's colour.
    void SetItem(const ItemInstanceRecord& item);
    // Sends the line unless the player flies or is dead or the box is empty. The line goes for the item
    // used, found again by its key wherever it lies in the bag now; when it is not found nothing is sent,
    // a line goes to the log and the dialog closes.
    void Send();
    // A face from the picker, while fewer than ten are in the line (error 177 else).
    void OnFaceChosen(int faceId);
    // The preview, the length count and the face count from the edit box.
    void RefreshPreview();

    // Items only: the item's link goes into the text box; the dialog refreshes itself after an insertion.
    // 1 inserted, 0 not.
    int InsertItem(SlotObject* object);
    // A link (its kind and record) into the text box; 1 inserted, 0 not.
    int InsertLink(int kind, const std::uint8_t* record);
    // What puts a link into the text box (the box itself when unset).
    using ItemInserter = std::function<int(SlotObject*)>;
    void SetItemInserter(ItemInserter inserter) { itemInserter_ = std::move(inserter); }
    int GetRefreshCount() const { return refreshCount_; }
    int GetFaceCount() const { return faces_; }
    int GetLineColorStyle() const { return colorStyle_; }
    const std::string& GetItemGuid() const { return item_.Guid(); }

    struct Controls {
        RichDocument* m_pRbl = nullptr;
        HUDRichEditBox* m_pRdtInput = nullptr;
        CHUDButton* m_pBtnFace = nullptr;
        CHUDButton* m_pBtnEnter = nullptr;
        CHUDLabel* m_pLblTips = nullptr;
        CHUDButton* m_pBtnHelp = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
    } m_ui;

private:
    void OnSend(CHUDEventArgs*);
    void OnFace(CHUDEventArgs*);
    void OnClose(CHUDEventArgs*);
    void OnTextChanged(CHUDEventArgs*);
    void OnFacePicked(GuiStringEvent* args);
    void Forget();

    ItemInserter itemInserter_;
    int refreshCount_ = 0;
    int awaitingResults_ = 0; // speaker lines sent whose result (255) has not come
    int maxLength_ = 0;
    int faces_ = 0;
    int colorStyle_ = kDefaultColorStyle;
    // The speaker item used, as it was then.
    HeldItem item_;
    bool inRule_ = false;
};

extern DlgBugleInput* g_pDlgBugleInput;
