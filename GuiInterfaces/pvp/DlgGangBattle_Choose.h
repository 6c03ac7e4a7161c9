// The opponent list of the guild battle ("DlgGangBattle_Choose.xml"): the gangs of the operator's page
// "/guilddataquery.php" with their levels and list order; the picked row becomes the battle dialog's
// opponent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hudlib/HUDDialog.h"
#include "services/web/GuildChoiceRow.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDItemEventArgs;
class CHUDListView;
class WebQuery;

namespace engine {
class MessageReader;
}

class DlgGangBattle_Choose : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgGuildList = 683; // INLMSG_D2C_GUILDBATTLE_NOTIFY_GUILDLIST
    static constexpr const char* kPage = "/guilddataquery.php?c=%d&p=0&s=4&o=0&m=1";

    // Becomes the module-wide instance.
    DlgGangBattle_Choose();
    ~DlgGangBattle_Choose() override;
    DlgGangBattle_Choose(const DlgGangBattle_Choose&) = delete;
    DlgGangBattle_Choose& operator=(const DlgGangBattle_Choose&) = delete;

    int OnInitDialog() override;
    void Update() override;
    void OnShow() override;
    void OnHide() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Asks the page for the gang list; while one fetch runs (the address is always the same) no second
    // starts.
    void ThreadFun_GetGuildInfo(int c);
    // Takes a finished answer: the list refilled (emptied by a failed or unreadable answer).
    void Collect();
    // The selected row becomes the battle dialog's opponent; the list hides either way.
    void OnPick(CHUDEventArgs*);

    const std::string& GetUrl() const { return url_; }
    bool IsFetching() const;

    struct Controls {
        CHUDButton* m_pBtnClose = nullptr;
        CHUDButton* m_pBtn = nullptr;
        CHUDListView* m_pLst = nullptr;
    } m_ui;

private:
    void FillRows(const std::vector<GuildChoiceRow>& rows);
    void OnClose(CHUDEventArgs*);
    void OnRowPressed(CHUDItemEventArgs* args);

    std::unique_ptr<WebQuery> query_;
    std::string url_;
};

// Null while the dialog does not exist.
extern DlgGangBattle_Choose* g_pDlgGangBattle_Choose;
