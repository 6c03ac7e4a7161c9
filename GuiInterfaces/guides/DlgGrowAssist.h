// The growth assistant ("DlgGrowAssist.xml" on the world screen): what to do at the player's level, by
// theme. The themes open to the player's race and level are rows on the left; the selected theme's entries
// show as rich text on the right, and a row of radio buttons shows the entries of the theme's other level
// brackets (or other named entries). A level-up that opens new entries while the dialog is closed shows
// the small notice "DlgGrowAssist_MiniBtn". Other dialogs send the player to an entry (`ShowEntry`).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hudlib/HUDDialog.h"

namespace engine {
class MessageReader;
}
struct GrowAssistEntry;
class CHUDButton;
class CHUDListView;
class CHUDPicture;
class CHUDRadioButton;
class GuiStringEvent;
class PnlGrowAssistTab;
class RichDocument;

class DlgGrowAssist : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgLogout = 4;      // INLMSG_S2C_PLAYER_LOGOUT
    static constexpr std::uint32_t kMsgLevelCheck = 810;
    static constexpr int kButtonsPerRow = 6;
    static constexpr int kSeparatorImage = 1000425;
    static constexpr int kSelectedSplit = 100169;
    static constexpr int kUnselectedSplit = 100166;

    using EntryList = std::vector<const GrowAssistEntry*>;

    DlgGrowAssist();
    ~DlgGrowAssist() override;
    DlgGrowAssist(const DlgGrowAssist&) = delete;
    DlgGrowAssist& operator=(const DlgGrowAssist&) = delete;

    int OnInitDialog() override;
    void OnShow() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Opens the entry's theme at the entry's bracket and shows the entries of that bracket; nothing for an
    // unknown id. The caller shows the dialog first.
    void ShowEntry(std::int32_t entryId);
    // Opens a theme at one of its entries (a growth-assistant link); an entry outside the theme gives the
    // theme's entry at the player's level.
    void ShowLink(std::int32_t theme, std::int32_t entryId);
    void SelectTheme(std::int32_t theme);

    // The entry filters over the data layer's list, in its order (race and level as given).
    static std::vector<std::int32_t> AvailableThemes(std::int32_t race, std::int32_t level);
    static EntryList ThemeEntries(std::int32_t theme, std::int32_t race, std::int32_t level);
    static EntryList ThemeBrackets(std::int32_t theme, std::int32_t race, std::int32_t level);
    static EntryList OpenEntries(std::int32_t race, std::int32_t level);
    // The rich-text documents of a list of entries: one "Content" each, which opens with a separator picture
    // for all but the first.
    static std::vector<std::string> MakeEntriesMarkup(const EntryList& entries);

    std::int32_t GetRace() const { return race_; }
    std::int32_t GetLevel() const { return level_; }
    std::int32_t GetCurrentTheme() const { return currentTheme_; }
    CHUDListView* GetList() const { return m_ui.m_pLstv; }
    RichDocument* GetText() const { return m_ui.m_pRbl; }
    PnlGrowAssistTab* GetRow(int row) const;
    const std::vector<CHUDRadioButton*>& GetBracketButtons() const { return brackets_; }
    const EntryList& GetShownEntries() const { return shown_; }

private:
    std::int32_t BuildThemeList(std::int32_t level);
    PnlGrowAssistTab* FindRow(std::int32_t theme) const;
    void ShowEntries(const EntryList& entries);
    CHUDRadioButton* BracketButton(std::size_t i);
    void LayoutBrackets(int gap);
    void MarkRows();
    void CheckBracket(std::int32_t theme, std::int32_t level);
    void LevelCheck();
    void Reset();

    void OnThemeClick(CHUDEventArgs* args);
    void OnBracket(CHUDEventArgs* args);
    void OnLink(GuiStringEvent* args);
    void OnClose(CHUDEventArgs* args);

    struct Controls {
        CHUDListView* m_pLstv = nullptr;
        RichDocument* m_pRbl = nullptr;
        CHUDPicture* m_pPicBtnCloseBG = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
        CHUDRadioButton* m_pRBtnLv = nullptr;
    } m_ui;
    std::int32_t race_ = -1;
    std::int32_t level_ = -1;
    std::int32_t currentTheme_ = -1;
    std::vector<CHUDRadioButton*> brackets_;
    EntryList shown_;
    int rowGap_ = 4;
    int levelGap_ = 1;
    int nameGap_ = 5;
};

// Null while the dialog does not exist.
extern DlgGrowAssist* g_pDlgGrowAssist;
