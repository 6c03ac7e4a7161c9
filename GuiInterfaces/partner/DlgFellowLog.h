// The partner operation log ("DlgFellow_Note.xml"): who did what to a partner and when, fetched from the
// operator's page "/partnerrecordquery.php" on a worker and shown as rich text, one paragraph per entry.
// Names are links; a click opens a menu (private chat, three society actions, copy the name).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/partner/PartnerLogRow.h"
#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDFrame;
class CHUDMenu;
class CHUDMenuEventArgs;
class CHUDScrollBar;
class CHUDValueEventArgs;
class RichDocument;
class WebQuery;

namespace engine {
class MessageReader;
}

class DlgFellowLog : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgLogout = 4;
    static constexpr std::uint32_t kMsgNotifyUrl = 397;
    static constexpr long kTimeoutSeconds = 30;
    static constexpr const char* kPage = "/partnerrecordquery.php?o=%d";

    // Becomes the module-wide instance.
    DlgFellowLog();
    ~DlgFellowLog() override;
    DlgFellowLog(const DlgFellowLog&) = delete;
    DlgFellowLog& operator=(const DlgFellowLog&) = delete;

    int OnInitDialog() override;
    void Update() override;
    void OnMouseWheel(CHUDMouseMsg& msg) override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Shows the log of the character's partner: starts a query. While one runs for another character, that
    // one is cancelled and the newer runs; while one runs for the same character, nothing changes.
    void Query(std::uint32_t characterId);
    // Takes a finished answer (also while hidden): rows of the character last asked for rebuild the text.
    void Collect();
    // The markup of the rows, one paragraph per taken entry.
    static std::string BuildMarkup(const std::vector<PartnerLogRow>& rows);
    // Acts on a menu item id (1 chat, 2..4 society actions, 5 copy) for the stored link name.
    void RunMenuItem(int itemId);

    const std::string& GetUrl() const { return url_; }
    const std::string& GetLinkName() const { return linkName_; }
    const std::string& GetMarkup() const { return markup_; }
    bool IsFetching() const;

    struct Controls {
        CHUDFrame* m_pFrm = nullptr;
        CHUDFrame* m_pFrmBG = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
        CHUDButton* m_pBtnCloseMini = nullptr;
        RichDocument* m_pRbl = nullptr;
        CHUDMenu* m_pMenu = nullptr;
        CHUDScrollBar* m_pScrollBarV = nullptr;
    } m_ui;

private:
    void Rebuild(const std::vector<PartnerLogRow>& rows);
    void ClearText();
    void OnClose(CHUDEventArgs*);
    void OnLink(CHUDEventArgs* args);
    void OnMenuItem(CHUDMenuEventArgs* args);
    void OnScroll(CHUDValueEventArgs* args);

    std::unique_ptr<WebQuery> query_;
    std::string webRoot_;
    std::string url_;
    std::uint32_t characterId_ = 0;
    std::uint32_t fetchingFor_ = 0;
    std::string markup_;
    std::string linkName_;
};

// Null while the dialog does not exist.
extern DlgFellowLog* g_pDlgFellowLog;
