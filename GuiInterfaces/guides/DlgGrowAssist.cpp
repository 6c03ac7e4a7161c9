/*
 * Filters one shared list of growth entries by race, level and theme, and shows the result as
 * theme rows, rich text and radio buttons. OnShow and the level message set race_ and level_,
 * rebuild the rows with BuildThemeList and then call SelectTheme, which reads both fields, so they
 * must be set first. Clicks on rows and buttons bring back the theme or level stored in the
 * control's window data. A -1 in race_, level_ or currentTheme_ means unset; Reset puts it back at
 * logout so that the next OnShow starts afresh.
 */
#include "GuiInterfaces/guides/DlgGrowAssist.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "GuiInterfaces/common/CloseOnEscapeKeyDown.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/guides/PnlGrowAssistTab.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/GrowAssistEntry.h"
#include "datalayer/PlayerRecord.h"
#include "game/common/CreatePanelFromLayout.h"
#include "GuiInterfaces/maps/GoToNpc.h"
#include "game/common/LocalPlayer.h"
#include "game/richtext/GuiStringEvent.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichLinkElement.h"
#include "game/richtext/RichMarkup.h"
#include "game/screens/FindWorldScreenDialog.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Encoding.h"
#include "services/text/FormatText.h"
#include "shell/DataLayer.h"

DlgGrowAssist* g_pDlgGrowAssist = nullptr;

namespace {

constexpr const char* kDlgGrowAssistLogFile = "GuiInterfaces/DlgGrowAssist";
constexpr const char* kRowLayout = "DlgGrowAssist_Theme.xml";
constexpr int kNpcLink = 1;

// The static empty list gives callers a valid reference to walk while there is no data template,
// so the filters then return empty lists. The EntryList pointers point at the elements of this
// list and hold only while it is unchanged.
const std::vector<GrowAssistEntry>& Entries() {
    static const std::vector<GrowAssistEntry> none;
    return g_pDataTemplate ? g_pDataTemplate->GetGrowAssistThemeList() : none;
}

// The race used by every filter here is the kProfession attribute, so race_ holds that value too.
std::int32_t RaceOf(const PlayerRecord& player) {
    return player.Attr(PlayerRecord::kProfession);
}

// Pads the theme to two digits, so theme 3 gives IDS_GROW_ASSIT_TYPE03. The key serves both as the
// caption's string id and as the row button's window name.
std::string ThemeKey(std::int32_t theme) {
    std::string key;
    return FormatTextA(key, "IDS_GROW_ASSIT_TYPE%02d", theme);
}

} // namespace

DlgGrowAssist::DlgGrowAssist() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgGrowAssist = this;
    for (std::uint32_t id : {kMsgLogout, kMsgLevelCheck})
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgGrowAssist::OnMessage));
}

// Both subscriptions carry this pointer, so they end with the dialog. The global is cleared only
// while it still points here, so an instance created later stays registered.
DlgGrowAssist::~DlgGrowAssist() {
    for (std::uint32_t id : {kMsgLogout, kMsgLevelCheck}) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgGrowAssist == this) g_pDlgGrowAssist = nullptr;
}

int DlgGrowAssist::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDListView, m_ui.m_pLstv, "DlgGrowAssist_Lstv", kDlgGrowAssistLogFile);
    ZOR_BIND_DIALOG_CONTROL(RichDocument, m_ui.m_pRbl, "DlgGrowAssist_Rbl", kDlgGrowAssistLogFile);
    m_ui.m_pRbl->BindNativeEvent(this, RichLinkElement::kEventClick, &DlgGrowAssist::OnLink);
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, m_ui.m_pPicBtnCloseBG, "DlgGrowAssist_PicBtnCloseBG", kDlgGrowAssistLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgGrowAssist_Btn", kDlgGrowAssistLogFile);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgGrowAssist::OnClose);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRBtnLv, "DlgGrowAssist_Rad", kDlgGrowAssistLogFile);
    // This button stays hidden and serves as a model: BracketButton copies its styles and group,
    // LayoutBrackets its position and size.
    m_ui.m_pRBtnLv->Show(0);
    const CHUDPropDynamic& props = m_ui.m_pRBtnLv->GetPropDynamic();
    std::int32_t value = 0;
    // LSPH sets the vertical distance between lines of buttons, LSPV and TSPV the horizontal gap
    // for level and for name captions. When GetInt fails, the defaults 4, 1 and 5 stay.
    if (props.GetInt("LSPH", value)) rowGap_ = value;
    if (props.GetInt("LSPV", value)) levelGap_ = value;
    if (props.GetInt("TSPV", value)) nameGap_ = value;
    return 1;
}

void DlgGrowAssist::OnKeyDown(CHUDKeyMsg& msg) {
    CloseOnEscapeKeyDown(*this, msg);
}

void DlgGrowAssist::OnShow() {
    CHUDDialog::OnShow();
    // Once a theme has been selected, reopening keeps the list, text and selection as they were;
    // LevelCheck brings them up to date at a level change.
    if (level_ != -1 && race_ != -1 && currentTheme_ != -1) return;
    const PlayerRecord* player = LocalPlayer();
    if (!player) return;
    // race_ has to be set before BuildThemeList and level_ before SelectTheme, since each filters
    // by the stored field.
    race_ = RaceOf(*player);
    const std::int32_t first = BuildThemeList(player->Level());
    level_ = player->Level();
    SelectTheme(first);
}

int DlgGrowAssist::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    switch (messageId) {
    case kMsgLogout:
        Reset();
        return 1;
    case kMsgLevelCheck:
        LevelCheck();
        return 1;
    default:
        return 0;
    }
}

std::vector<std::int32_t> DlgGrowAssist::AvailableThemes(std::int32_t race, std::int32_t level) {
    std::vector<std::int32_t> themes;
    for (const GrowAssistEntry& e : Entries()) {
        if (!e.AdmitsRace(race) || e.minLevel > level || level > e.maxLevel) continue;
        // Only neighbouring repeats are merged, so a theme gives a single row as long as its
        // admitted entries follow one another in the list.
        if (themes.empty() || themes.back() != e.theme) themes.push_back(e.theme);
    }
    return themes;
}

// Keeps the entries whose level range holds the level, both ends included. At level 25 an entry
// for 20 to 29 passes, while 10 to 19 and 30 to 39 do not.
DlgGrowAssist::EntryList DlgGrowAssist::ThemeEntries(std::int32_t theme, std::int32_t race, std::int32_t level) {
    EntryList out;
    for (const GrowAssistEntry& e : Entries())
        if (e.theme == theme && e.AdmitsRace(race) && e.minLevel <= level && level <= e.maxLevel) out.push_back(&e);
    return out;
}

// Has no upper limit, so brackets the player has outgrown keep their button: at level 25 both 10
// to 19 and 20 to 29 pass, and 30 to 39 does not.
DlgGrowAssist::EntryList DlgGrowAssist::ThemeBrackets(std::int32_t theme, std::int32_t race, std::int32_t level) {
    EntryList out;
    for (const GrowAssistEntry& e : Entries())
        if (e.theme == theme && e.AdmitsRace(race) && e.minLevel <= level) out.push_back(&e);
    return out;
}

DlgGrowAssist::EntryList DlgGrowAssist::OpenEntries(std::int32_t race, std::int32_t level) {
    EntryList out;
    for (const GrowAssistEntry& e : Entries()) {
        if (!e.AdmitsRace(race) || e.minLevel > level) continue;
        // An outgrown entry still counts as open when its theme view has buttons to reach it. At
        // level 25 an entry for 10 to 19 is dropped with buttonMode 0 and kept with buttonMode 1.
        if (e.buttonMode == 0 && level > e.maxLevel) continue;
        out.push_back(&e);
    }
    return out;
}

std::vector<std::string> DlgGrowAssist::MakeEntriesMarkup(const EntryList& entries) {
    std::vector<std::string> documents;
    for (const GrowAssistEntry* e : entries) {
        if (!e) continue;
        std::string out = RichMarkup_Open(1);
        // Tests the documents written so far, not the index, so a skipped null at the front does
        // not leave a separator above the first text: null, A, B gives A without one and B with
        // one.
        if (!documents.empty()) {
            std::string image; // the image writer replaces what its string holds
            RichMarkup_Image(image, 0, kSeparatorImage, -1, -1);
            out += RichMarkup_Open(2) + image + RichMarkup_Close(2);
        }
        out += e->text;
        out += RichMarkup_Close(1);
        documents.push_back(std::move(out));
    }
    return documents;
}

void DlgGrowAssist::ShowEntries(const EntryList& entries) {
    // Stored before the control is checked, so GetShownEntries reports the last request even when
    // there is no text control.
    shown_ = entries;
    if (!m_ui.m_pRbl) return;
    m_ui.m_pRbl->Clear();
    for (const std::string& document : MakeEntriesMarkup(entries)) m_ui.m_pRbl->AppendMarkup(document);
}

PnlGrowAssistTab* DlgGrowAssist::GetRow(int row) const {
    if (!m_ui.m_pLstv) return nullptr;
    CHUDListViewItem* cell = m_ui.m_pLstv->GetCell(row, 0);
    return cell ? dynamic_cast<PnlGrowAssistTab*>(cell->GetControl()) : nullptr;
}

// Matches the cell data, where InsertRow in BuildThemeList put the theme. A theme without a row
// gives null, which callers must check.
PnlGrowAssistTab* DlgGrowAssist::FindRow(std::int32_t theme) const {
    if (!m_ui.m_pLstv) return nullptr;
    for (int row = 0; row < m_ui.m_pLstv->GetRowCount(); ++row) {
        CHUDListViewItem* cell = m_ui.m_pLstv->GetCell(row, 0);
        if (cell && cell->GetData() == theme) return dynamic_cast<PnlGrowAssistTab*>(cell->GetControl());
    }
    return nullptr;
}

// Rebuilds the rows for race_ and the given level and returns the first open theme, or -1 when
// there is none. It selects nothing; the caller follows with SelectTheme.
std::int32_t DlgGrowAssist::BuildThemeList(std::int32_t level) {
    CHUDListView* view = m_ui.m_pLstv;
    if (!view) return -1;
    // The "new" marks live only in the rows' pictures, so the marked themes are collected before
    // the rows are deleted and marked again on the new rows.
    std::vector<std::int32_t> flagged;
    for (int row = 0; row < view->GetRowCount(); ++row) {
        CHUDListViewItem* cell = view->GetCell(row, 0);
        auto* panel = cell ? dynamic_cast<PnlGrowAssistTab*>(cell->GetControl()) : nullptr;
        if (panel && panel->GetNewPicture() && panel->GetNewPicture()->IsVisible()) flagged.push_back(cell->GetData());
    }
    view->DeleteAllRows(true);
    const std::vector<std::int32_t> themes = AvailableThemes(race_, level);
    for (std::int32_t theme : themes) {
        const std::string key = ThemeKey(theme);
        auto* panel = CreatePanelFromLayout<PnlGrowAssistTab>(kRowLayout, view->GetLVWindow());
        if (!panel) continue; // the row cannot be filled: its theme is left out
        CHUDButton* open = panel->GetOpenButton();
        open->SetCaption(GetHUDStringA(key));
        open->BindNativeEvent(this, HUDEvent::Click, &DlgGrowAssist::OnThemeClick);
        // OnThemeClick reads the theme back from here.
        open->SetWindowData(theme);
        open->SetWindowName(key);
        open->GetPropDynamic().SetBool("LGS", true);
        const bool isNew = std::find(flagged.begin(), flagged.end(), theme) != flagged.end();
        panel->GetNewPicture()->Show(isNew ? 1 : 0);
        panel->GetSelectPicture()->Show(0);
        view->InsertRow(view->GetRowCount(), 0, panel, 0, theme);
    }
    return themes.empty() ? -1 : themes.front();
}

// Returns button i of a pool that grows on demand and is reused by all themes. With two buttons in
// it, a request for index 4 creates three more, hidden and already bound to OnBracket.
CHUDRadioButton* DlgGrowAssist::BracketButton(std::size_t i) {
    while (brackets_.size() <= i) {
        const CHUDRadioButton* t = m_ui.m_pRBtnLv;
        auto* button = new CHUDRadioButton(this, -1, t ? t->GetRect() : HUD_RECT());
        if (t) {
            button->SetForceTextCenter(t->GetForceTextCenter());
            button->SetForceSplitRender(t->GetForceSplitRender());
            button->SetBGStyle(t->GetBGStyle());
            button->SetFontStyle(t->GetFontStyle());
            button->SetSplitStyle(t->GetSplitStyle());
            button->SetStylePlus(t->GetStylePlus());
            button->SetGroup(t->GetGroup());
        }
        button->Show(0);
        button->BindNativeEvent(this, HUDEvent::Checked, &DlgGrowAssist::OnBracket);
        brackets_.push_back(button);
    }
    return brackets_[i];
}

void DlgGrowAssist::LayoutBrackets(int gap) {
    if (!m_ui.m_pRBtnLv) return;
    const HUD_RECT& r = m_ui.m_pRBtnLv->GetRect();
    for (std::size_t i = 0; i < brackets_.size(); ++i) {
        const int column = static_cast<int>(i % kButtonsPerRow);
        const int line = static_cast<int>(i / kButtonsPerRow);
        brackets_[i]->SetPos(HUD_POSITION(r.pos.x + column * (r.size.width + gap),
                                          r.pos.y + line * (r.size.height + rowGap_)));
        brackets_[i]->SetSize(r.size);
    }
}

// Clears the theme's "new" mark, refills the buttons and shows the entries for level_. The buttons
// of the previous theme are hidden and unchecked first, because the pool is shared and this theme
// may need fewer.
void DlgGrowAssist::SelectTheme(std::int32_t theme) {
    if (PnlGrowAssistTab* row = FindRow(theme)) row->GetNewPicture()->Show(0);
    for (CHUDRadioButton* button : brackets_) {
        button->Show(0);
        button->SetCheck(0);
    }
    const EntryList entries = ThemeEntries(theme, race_, level_);
    // With no theme open, BuildThemeList hands over -1, for which no entry is expected;
    // currentTheme_ then stays unset and the next OnShow tries again.
    if (entries.empty()) return;
    // The first entry's mode decides for the whole theme. Zero means no buttons; both low bits
    // set, as in 3 or 7, means captions from the entry names; other values, such as 1 or 2, give
    // level captions.
    const std::int32_t mode = entries.front()->buttonMode;
    if (mode != 0) {
        const bool byName = (mode & 3) == 3;
        const EntryList brackets = ThemeBrackets(theme, race_, level_);
        for (std::size_t i = 0; i < brackets.size(); ++i) {
            CHUDRadioButton* button = BracketButton(i);
            if (byName) {
                button->SetCaption(platform::Utf8ToWide(brackets[i]->name));
            } else {
                std::wstring caption;
                button->SetCaption(FormatTextW(caption, GetHUDString("IDS_GROW_ASSIT_LEVEL_FMT"), brackets[i]->minLevel));
            }
            // The bracket is identified by its lowest level, which CheckBracket compares and
            // OnBracket uses as the level to filter by.
            button->SetWindowData(brackets[i]->minLevel);
            button->Show(1);
        }
        LayoutBrackets(byName ? nameGap_ : levelGap_);
    }
    ShowEntries(entries);
    // MarkRows compares each row with currentTheme_, so the field is set first.
    currentTheme_ = theme;
    MarkRows();
    CheckBracket(theme, level_);
}

void DlgGrowAssist::CheckBracket(std::int32_t theme, std::int32_t level) {
    const GrowAssistEntry* entry = g_pDataTemplate ? g_pDataTemplate->GetGrowAssistItem(theme, level) : nullptr;
    if (!entry || entry->buttonMode == 0) return;
    // Buttons are filled from index 0, so a visible match is met before a hidden button that still
    // carries a level from an earlier theme. Stopping at the first match relies on that.
    for (CHUDRadioButton* button : brackets_)
        if (button->GetWindowData() == entry->minLevel) {
            button->SetCheck(1);
            return;
        }
}

void DlgGrowAssist::MarkRows() {
    CHUDListView* view = m_ui.m_pLstv;
    if (!view) return;
    for (int row = 0; row < view->GetRowCount(); ++row) {
        CHUDListViewItem* cell = view->GetCell(row, 0);
        auto* panel = cell ? dynamic_cast<PnlGrowAssistTab*>(cell->GetControl()) : nullptr;
        if (!panel) continue;
        const bool selected = cell->GetData() == currentTheme_;
        panel->GetSelectPicture()->Show(selected ? 1 : 0);
        panel->GetOpenButton()->SetSplitStyle(
            CHUDRes_Instance().GetSplitStyle(selected ? kSelectedSplit : kUnselectedSplit));
    }
}

void DlgGrowAssist::ShowEntry(std::int32_t entryId) {
    const GrowAssistEntry* entry = g_pDataTemplate ? g_pDataTemplate->GetGrowAssistEntry(entryId) : nullptr;
    if (!entry) return;
    // Filters at the entry's own lowest level instead of the player's, so a bracket the player has
    // outgrown can still be shown.
    const EntryList entries = ThemeEntries(entry->theme, race_, entry->minLevel);
    SelectTheme(entry->theme);
    // Set again because SelectTheme returns early when the theme has nothing at the player's
    // level, as with a lone 10 to 19 entry at level 40.
    currentTheme_ = entry->theme;
    MarkRows();
    CheckBracket(entry->theme, entry->minLevel);
    // Comes last so that it replaces the text SelectTheme put up for level_.
    ShowEntries(entries);
}

void DlgGrowAssist::ShowLink(std::int32_t theme, std::int32_t entryId) {
    if (!g_pDataTemplate) return;
    const GrowAssistEntry* entry = g_pDataTemplate->GetGrowAssistEntry(entryId);
    // An unknown id or one from another theme falls back to the player's level; if that finds
    // nothing either, the dialog is left unchanged.
    if (!entry || entry->theme != theme) entry = g_pDataTemplate->GetGrowAssistItem(theme, level_);
    if (entry) ShowEntry(entry->id);
}

// Runs on every level message but acts only when the level differs from level_, in either
// direction. It compares the open entries before and after, rebuilds the rows and marks the themes
// that gained entries.
void DlgGrowAssist::LevelCheck() {
    const PlayerRecord* player = LocalPlayer();
    if (!player || player->Level() == level_) return;
    const std::int32_t oldLevel = level_;
    const std::int32_t newLevel = player->Level();
    level_ = newLevel;
    // The player's race, not the stored one: before the first list was built the stored race is still
    // unset, and the entries of the player's race would never count as new.
    const std::int32_t race = RaceOf(*player);
    const EntryList before = OpenEntries(race, oldLevel);
    const EntryList after = OpenEntries(race, newLevel);
    // Added in the data files' order: the list is walked in storage order and each entry kept that the
    // old list lacks.
    EntryList added;
    // Comparing pointers is enough, since both lists point into the same data list. Going from 19
    // to 20, an entry with minLevel 20 is only in the second list and counts as added.
    for (const GrowAssistEntry* e : after)
        if (std::find(before.begin(), before.end(), e) == before.end()) added.push_back(e);
    const std::int32_t current = currentTheme_;
    race_ = race;
    const std::int32_t first = BuildThemeList(newLevel);
    if (IsVisible()) {
        // An open dialog stays on the theme being read as long as that theme still has an open
        // entry; otherwise it moves to the first row.
        const bool keep = std::any_of(after.begin(), after.end(),
                                      [current](const GrowAssistEntry* e) { return e->theme == current; });
        SelectTheme(keep ? current : first);
    } else if (!added.empty()) {
        ShowWorldScreenDialog("DlgGrowAssist_MiniBtn", true);
        SelectTheme(added.front()->theme);
    }
    // Marking follows SelectTheme, which removes the mark of the row it selects. The current theme
    // is skipped because its entries are already selected for display.
    for (const GrowAssistEntry* e : added) {
        if (e->theme == currentTheme_) continue;
        if (PnlGrowAssistTab* row = FindRow(e->theme)) row->GetNewPicture()->Show(1);
    }
}

void DlgGrowAssist::Reset() {
    // No row is expected to carry -1, so MarkRows now gives every row the unselected look.
    currentTheme_ = -1;
    MarkRows();
    for (int row = 0; m_ui.m_pLstv && row < m_ui.m_pLstv->GetRowCount(); ++row)
        if (PnlGrowAssistTab* panel = GetRow(row)) panel->GetSelectPicture()->Show(0);
    level_ = -1;
    race_ = -1;
    Show(0);
    ShowWorldScreenDialog("DlgGrowAssist_MiniBtn", false);
}

void DlgGrowAssist::OnThemeClick(CHUDEventArgs* args) {
    if (args && args->sender) SelectTheme(args->sender->GetWindowData());
}

void DlgGrowAssist::OnBracket(CHUDEventArgs* args) {
    auto* button = args ? dynamic_cast<CHUDRadioButton*>(args->sender) : nullptr;
    // Only the button that became checked changes the text; an event from an unchecked one is
    // ignored.
    if (!button || !button->GetCheck()) return;
    ShowEntries(ThemeEntries(currentTheme_, race_, button->GetWindowData()));
}

void DlgGrowAssist::OnLink(GuiStringEvent* args) {
    if (!args || args->value != kNpcLink || args->text.empty()) return;
    errno = 0;
    char* end = nullptr;
    const long id = std::strtol(args->text.c_str(), &end, 10);
    // Accepts only a whole decimal number that fits 32 bits: "120" passes, "120a" stops at the
    // letter and is refused. Empty text was refused above, as strtol would read it as 0.
    if (errno != 0 || !end || *end != '\0' || id < INT32_MIN || id > INT32_MAX) return;
    GoToNpc(static_cast<std::int32_t>(id));
}

// Only hides the dialog, so the selection survives until the next OnShow.
void DlgGrowAssist::OnClose(CHUDEventArgs*) {
    Show(0);
}
