// One inbox of the mail box ("DlgMail_Inbox.xml"): the mails of the player box or the system box, eight
// rows to a page and at most five pages, with paging, checked deletes one after another, open-all and the
// opening of a mail in the viewer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDCheckBox;
class CHUDEventArgs;
class CHUDFrame;
class CHUDLabel;
class CHUDPicture;
class CHUDTimerLabel;
struct CHUDBGStyle;
struct CHUDSplitStyle;
struct MailRecord;

namespace engine {
class MessageReader;
}

class PnlMailList : public CHUDPanel {
public:
    static constexpr int kRows = 8;
    static constexpr int kMaxPages = 5;
    static constexpr int kMaxMails = kRows * kMaxPages; // 40
    static constexpr std::uint32_t kMsgLogout = 4;
    static constexpr std::uint32_t kMsgListInit = 614;
    static constexpr std::uint32_t kMsgListAdd = 615;
    static constexpr std::uint32_t kMsgOperateResponse = 617;
    static constexpr std::int32_t kNewMailSound = 4001;

    explicit PnlMailList(CHUDWindow* parent);
    ~PnlMailList() override;
    PnlMailList(const PnlMailList&) = delete;
    PnlMailList& operator=(const PnlMailList&) = delete;

    bool OnLayoutLoaded() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // 0 player box, 1 system box: open-all enabled, page 1, buttons updated, rows cleared and refilled.
    void SetBoxKind(int kind);
    int GetBoxKind() const { return boxKind_; }
    int GetPage() const { return page_; }
    void SetPage(int page);
    // Pages of the box's count (at most 5).
    int PageCount() const;
    void UpdatePageButtons();
    void UpdateDeleteButton();
    void ReloadKeys();
    void Refresh();
    void Reset();
    // The row showing the key (its check box enabled), or -1.
    int FindRowByKey(const std::string& key) const;
    void RefreshRow(const std::string& key);
    void OpenMail(const std::string& key);
    void OpenNextMail();
    // Deletes the mails of the checked rows, one request after the answer to the previous one.
    void DeleteChecked();
    void ContinueDelete(const std::string& key);
    void OpenAll();
    void OnOperateResponse(std::uint32_t op, std::uint32_t result, const std::string& key);

    const std::vector<std::string>& GetKeys() const { return keys_; }
    const std::vector<std::string>& GetPendingDeletes() const { return pendingDeletes_; }
    const std::string& GetOpenedKey() const { return openedKey_; }
    const std::string& GetNextKey() const { return nextKey_; }
    std::string GetRowKey(int row) const;

    struct Row {
        CHUDButton* background = nullptr;
        CHUDPicture* picture = nullptr;
        CHUDLabel* title = nullptr;
        CHUDLabel* sender = nullptr;
        CHUDTimerLabel* timer = nullptr;
        CHUDLabel* state = nullptr;
        CHUDCheckBox* check = nullptr;
    };
    struct Controls {
        Row rows[kRows];
        CHUDFrame* m_pFrmDataBG = nullptr;
        CHUDButton* m_pBtnOpenAll = nullptr;
        CHUDButton* m_pBtnDelete = nullptr;
        CHUDCheckBox* m_pChkCheckAll = nullptr;
        CHUDButton* m_pBtnPagePrior = nullptr;
        CHUDButton* m_pBtnPageNext = nullptr;
        CHUDLabel* m_pLblPage = nullptr;
    } m_ui;

private:
    std::vector<MailRecord*> PageMails() const;
    void ClearRows();
    void FillRow(int row, const MailRecord& mail);
    void SelectRow(int row);
    void EnableMailRows(bool enable);
    int RowOfSender(const CHUDEventArgs* args) const;
    void OnRowClick(CHUDEventArgs* args);
    void OnRowChecked(CHUDEventArgs* args);
    void OnCheckAll(CHUDEventArgs* args);
    void OnDelete(CHUDEventArgs* args);
    void OnOpenAll(CHUDEventArgs* args);
    void OnPagePrior(CHUDEventArgs* args);
    void OnPageNext(CHUDEventArgs* args);

    int boxKind_ = 0;
    int page_ = 1;
    std::vector<std::string> keys_;
    std::string openedKey_;
    std::string nextKey_;
    std::vector<std::string> pendingDeletes_;
    const CHUDSplitStyle* rowSplit_ = nullptr;
    const CHUDSplitStyle* selectedSplit_ = nullptr;
    const CHUDBGStyle* pictureBG_ = nullptr;
};
