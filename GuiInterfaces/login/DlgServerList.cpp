/*
 * Fetches the server list and the level descriptions from the web, shows the servers as rows and
 * leads the player's choice on to the login dialog. Showing the dialog, the Refresh button and a
 * repeating timer all start both fetches; Update polls them, and the parsed answers go into
 * servers_ and levels_, from which the rows and tooltips are built. A choice passes the open check
 * and a confirmation box before the login dialog appears. GetSelectedServer gives later steps the
 * chosen server, which also decides the account profile that is loaded and the id saved for the
 * next start.
 */
#include "GuiInterfaces/login/DlgServerList.h"

#include <cstdlib>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "GuiInterfaces/login/IntroAndThreadDlg.h"
#include "datalayer/GameData.h"
#include "datalayer/CLoginSpec.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "game/common/ListRowComparators.h"
#include "game/common/PooledObjectFactory.h"
#include "game/common/utlFormat.h"
#include "game/login/ServerListAnswer.h"
#include "game/richtext/RichTooltip.h"
#include "game/screens/UIProfileRepair.h"
#include "game/screens/UIProfiles.h"
#include "game/settings/GameOptions.h"
#include "GuiInterfaces/settings/DlgSystOpt.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "platform/IniFile.h"
#include "platform/PathResolver.h"
#include "services/system/FileHelpers.h"
#include "services/timers/IntervalTimer.h"
#include "services/timers/IntervalTimerList.h"
#include "shell/ClientShellServices.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgServerList* g_pDlgServerList = nullptr;

namespace {

constexpr std::uint32_t kMsgAccountLogin = 1;         // INLMSG_S2C_ACCOUNT_LOGIN
constexpr std::uint32_t kMsgAccountLogout = 2;        // INLMSG_S2C_ACCOUNT_LOGOUT
constexpr std::uint32_t kMsgLoadAccountProfile = 7;   // INLMSG_S2C_LOAD_ACCOUNT_PROFILE
constexpr char kLastServerThread[] = "LastServerThread";
// Constructor and destructor both walk this table, so an id added here is subscribed and
// unsubscribed together.
constexpr std::uint32_t kDlgServerListMessages[] = {kMsgLoadAccountProfile, kMsgAccountLogin, kMsgAccountLogout, kMsgPlayerLogin,
                                       kMsgPlayerLogout};

// Must match the cells AddServerRow makes, columns 0 to 4; ApplyLevelTooltips walks the row by
// this count.
constexpr int kColumns = 5;
constexpr std::uint32_t kCellFormat = 2312;
constexpr int kCellFont = 1040;
constexpr int kCellColor = 1310;
constexpr int kTooltipWidth = 200;
constexpr int kTooltipSplit = 1010;
constexpr int kEnterKey = 13;
constexpr std::size_t kRootBytes = 260;
const char* const kNewSprite = "hud\\Sprite\\ESNS_NEW.spr";
const char* const kDumpFile = "SvrLstDmp.log";
const char* const kDefaultAccountProfile = "..\\Profiles\\DefAccountSetting.xml";

// Indexed by the same workload as kWorkloadColors below, so both tables need six entries, 0 to 5.
const char* const kWorkloadKeys[] = {"IDS_EMPTY",
                                     "IDS_DLG_SERVERLIST_WORKLOAD01",
                                     "IDS_DLG_SERVERLIST_WORKLOAD02",
                                     "IDS_DLG_SERVERLIST_WORKLOAD03",
                                     "IDS_DLG_SERVERLIST_WORKLOAD04",
                                     "IDS_DLG_SERVERLIST_WORKLOAD05"};
constexpr int kWorkloadColors[] = {10000, 1200, 1201, 1202, 1203, 1314};

// Keeps the table lookups in range: 3 stays 3, while 6 or -1 becomes 0, which gives the empty text
// and the first colour.
int WorkloadIndex(std::int32_t workload) {
    return workload >= 0 && workload <= 5 ? workload : 0;
}

void ConsoleLine(const char* text) {
    CHUDManager_Instance().ConsolePrint(text);
}

} // namespace

DlgServerList::DlgServerList() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgServerList = this;
    SetVisibleFlag(0); // the login screen shows it when nobody is logged in
    for (std::uint32_t id : kDlgServerListMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgServerList::OnMessage));
}

DlgServerList::~DlgServerList() {
    for (std::uint32_t id : kDlgServerListMessages) DataLayer_Instance().Unsubscribe(id, this);
    // Running fetches are cancelled and joined before anything they could hand over to goes.
    listQuery_.Cancel();
    levelQuery_.Cancel();
    // The rows go while the dialog is still whole; the flag is the same one FillList uses to clear
    // the list.
    if (m_ui.m_pLstvList) m_ui.m_pLstvList->DeleteAllRows(true);
    if (g_pDlgServerList == this) g_pDlgServerList = nullptr;
    // The timer's callback points at this dialog, and the timer list holds the raw pointer. It is
    // therefore taken out of the list before it is deleted. It is null if no fetch was ever
    // started.
    if (refreshTimer_) {
        IntervalTimerList::Instance().Remove(refreshTimer_);
        delete refreshTimer_;
        refreshTimer_ = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------------
// Tables

const char* DlgServerList::WorkloadTextKey(std::int32_t workload) {
    return kWorkloadKeys[WorkloadIndex(workload)];
}

int DlgServerList::WorkloadColorStyle(std::int32_t workload) {
    return kWorkloadColors[WorkloadIndex(workload)];
}

int DlgServerList::NewMarkBGStyle(std::int32_t newMark) {
    switch (newMark) {
        case 0:
            return 1000435;
        case 1:
            return 1006;
        case 2:
            return 1000433;
        case 3:
            return 1000434;
        default: // -1 and every other value: none
            return 0;
    }
}

// The page name is appended to the root as it is, so the root must bring its own trailing
// separator.
std::string DlgServerList::MakeListUrl(const std::string& root, std::time_t now) {
    // The page expects the time between literal double quotes.
    return root + "server.html?time=\"" + std::to_string(static_cast<long long>(now)) + "\"";
}

// ---------------------------------------------------------------------------------------------------
// Binding and the dialog hooks

int DlgServerList::OnInitDialog() {
    // Each control is required: the first one missing ends the set-up with 0, before any handler
    // is bound.
    m_ui.m_pLstvList = BindDialogControl<CHUDListView>(this, "DlgServerList_lstvList", "m_ui.m_pLstvList", __FILE__,
                                                       __LINE__);
    if (!m_ui.m_pLstvList) return 0;
    m_ui.m_pLblSearching = BindDialogControl<CHUDLabel>(this, "DlgServerList_LblSearching", "m_ui.m_pLblSearching",
                                                        __FILE__, __LINE__);
    if (!m_ui.m_pLblSearching) return 0;
    m_ui.m_pBtnOK = BindDialogControl<CHUDButton>(this, "DlgServerList_BtnOK", "m_ui.m_pBtnOK", __FILE__, __LINE__);
    if (!m_ui.m_pBtnOK) return 0;
    m_ui.m_pBtnRefresh =
        BindDialogControl<CHUDButton>(this, "DlgServerList_BtnRefresh", "m_ui.m_pBtnRefresh", __FILE__, __LINE__);
    if (!m_ui.m_pBtnRefresh) return 0;
    m_ui.m_pBtnLastSvr =
        BindDialogControl<CHUDButton>(this, "DlgServerList_BtnLastSvr", "m_ui.m_pBtnLastSvr", __FILE__, __LINE__);
    if (!m_ui.m_pBtnLastSvr) return 0;

    // Sorting by a column header needs the comparators of this particular list, so they are
    // registered before the first rows arrive.
    RegisterListRowComparators(*m_ui.m_pLstvList, SortedList::ServerList);
    m_ui.m_pLstvList->BindNativeEvent(this, HUDEvent::RowDoubleClicked, &DlgServerList::OnRowDoubleClick);
    m_ui.m_pBtnOK->BindNativeEvent(this, HUDEvent::Click, &DlgServerList::OnOkClick);
    m_ui.m_pBtnRefresh->BindNativeEvent(this, HUDEvent::Click, &DlgServerList::OnRefreshClick);
    m_ui.m_pBtnLastSvr->BindNativeEvent(this, HUDEvent::Click, &DlgServerList::OnLastServerClick);
    // Hidden until FillList finds the remembered server in a fetched list.
    m_ui.m_pBtnLastSvr->Show(0);
    return 1;
}

// The fetches run in the background and their results are picked up here, so rows and labels
// change in the course of the dialog's own update. Either answer may come first: both polls end in
// ApplyLevelTooltips, which joins whatever has arrived.
void DlgServerList::Update() {
    if (!IsReachedByHUDWalk(this)) return;
    PollServerListThread();
    PollServerLevelThread();
}

void DlgServerList::OnShow() {
    CHUDDialog::OnShow();
    // The id is read from the profile just while it is still -1. Saving another choice later
    // changes the profile but not the server offered by the last-server button.
    if (rememberedId_ == -1 && g_ProfileSystem) {
        int id = -1;
        if (g_ProfileSystem->GetSetting("LastServer", id)) rememberedId_ = id;
    }
    StartFetching();
}

void DlgServerList::OnHide() {
    CHUDDialog::OnHide();
    // A dialog that is not loaded has no selection worth keeping, so the profile is left alone.
    if (IsLoaded()) SaveLastServer();
}

void DlgServerList::OnKeyDown(CHUDKeyMsg& msg) {
    CHUDDialog::OnKeyDown(msg);
    // The base class has the first turn, and a key it handled is left to it. Enter is marked as
    // handled even when OK is disabled, so it does not travel on to another window.
    if (msg.handledBy || msg.virtualKey != kEnterKey) return;
    msg.handledBy = this;
    if (m_ui.m_pBtnOK && m_ui.m_pBtnOK->IsEnable()) m_ui.m_pBtnOK->Click();
}

// ---------------------------------------------------------------------------------------------------
// Fetching

void DlgServerList::StartFetching() {
    // The timer is made on the first fetch and reused afterwards; oneShot is off so that it keeps
    // asking while the dialog lives. The destructor owns its removal.
    if (!refreshTimer_) {
        refreshTimer_ = new IntervalTimer(MakeTimerCallback(this, &DlgServerList::OnRefreshTimer), kRefreshMs);
        refreshTimer_->oneShot = false;
        IntervalTimerList::Instance().Add(refreshTimer_);
    }
    refreshTimer_->Start(true);
    RequestServerList();
    RequestServerLevels();
}

void DlgServerList::OnRefreshTimer(IntervalTimer*) {
    StartFetching();
}

// Finds the base address for both web files. The environment variable wins; without it, the
// province id from config.ini selects a section of region.nfo. An empty return means that neither
// gave an address, and then the log, the label and a message box have already told so; the callers
// just stop. missingKey is the text for the player.
std::string DlgServerList::RegionRoot(const char* missingKey) const {
    if (const char* tag = std::getenv("env_region_tag")) {
        std::string root(tag);
        // Cut to 259 characters, the same room the address buffer below leaves beside its
        // terminating zero.
        if (root.size() >= kRootBytes) root.resize(kRootBytes - 1);
        if (!root.empty()) return root;
    }
    // Ids count from 0 and sections from 1: id 2 reads PROVINCE3, and a missing id falls back to 0
    // and so to PROVINCE1.
    const int province = platform::GetPrivateProfileIntA("province", "id", 0, "..\\update\\config.ini");
    const std::string section = platform::FormatNarrow("PROVINCE%d", province + 1);
    char address[kRootBytes] = {};
    platform::GetPrivateProfileStringA(section.c_str(), "ADDRESS", "", address, sizeof(address),
                                       "..\\update\\region.nfo");
    if (address[0]) return address;
    ConsoleLine("Error, DlgServerList: no web root to fetch the server list from: \"env_region_tag\" is not set and "
                "..\\update\\region.nfo names no address\n");
    ShowListProblem(missingKey);
    HUDMessageBox(GetHUDString(missingKey), CHUDString(), CHUDMessageBox::kOK);
    return std::string();
}

void DlgServerList::RequestServerList() {
    // A fetch still under way is left to finish, so a timer tick or a click on Refresh meanwhile
    // does not disturb its answer or listUrl_.
    if (listQuery_.IsBusy()) return;
    listAnswer_.clear();
    const std::string root = RegionRoot("IDS_DLG_LOGIN_AUTH_ERR_SVRLIST");
    if (root.empty()) return;
    const char* tag = std::getenv("env_region_tag");
    // Remembered for the failure line in PollServerListThread, which tells where the address came
    // from. An empty variable counts as not set, as in RegionRoot.
    rootFromTag_ = tag && tag[0];
    WebQueryOptions options;
    options.timeoutSeconds = kListTimeoutSeconds;
    // The body is wanted raw, since ServerListAnswer parses it and the dump file keeps it
    // unchanged.
    options.parseAnswer = false;
    listUrl_ = MakeListUrl(root, std::time(nullptr));
    if (!listQuery_.Start(listUrl_, options)) return;
    ConsoleLine("RequestServerList\n");
}

void DlgServerList::RequestServerLevels() {
    // Independent of the list fetch: it has its own query, and a failure here leaves the server
    // list usable.
    if (levelQuery_.IsBusy()) return;
    const std::string root = RegionRoot("IDS_DLG_LOGIN_ERR_SVRLVL");
    if (root.empty()) return;
    WebQueryOptions options;
    options.parseAnswer = false;
    if (!levelQuery_.Start(root + "svrlevel.xml", options)) return;
    ConsoleLine("RequestServerLevel\n");
}

void DlgServerList::RequestLocalServerLevels() {
    // Uses the same query as the web fetch, so the two cannot run at once and
    // PollServerLevelThread reads either answer.
    if (levelQuery_.IsBusy()) return;
    // The level file beside the client, so that a level file can be tried out without the web server.
    std::string folder = platform::PathResolver::Instance().ClientFolder();
    // Turns the folder into the path part of a file URL: C:\Game becomes /C:/Game/. An empty
    // folder becomes a single slash through the first check, so front() below always has a
    // character to look at.
    for (char& c : folder)
        if (c == '\\') c = '/';
    if (folder.empty() || folder.back() != '/') folder += '/';
    if (folder.front() != '/') folder.insert(folder.begin(), '/');
    WebQueryOptions options;
    options.parseAnswer = false;
    // Set for this request alone; the web requests leave the option at its default.
    options.allowLocalFile = true;
    levelQuery_.Start("file://" + folder + "svrlevel.xml", options);
}

void DlgServerList::PollServerListThread() {
    WebQueryResult result;
    if (!listQuery_.Poll(result)) return;
    // An answer, even an empty one, is read as a list; only a fetch that got no answer at all stops the client.
    const bool answered = result.transferred || (result.responseCode != 0 && result.error.empty());
    if (!answered) {
        ConsoleLine("[THREAD]TFun_FetchServerList EXIT_TIME_OUT\n");
        // The line says where the client asked and where that address came from, so that a missing web
        // root can be told from a web server that is down.
        ConsoleLine(("Error, DlgServerList: no answer to the server list query " + listUrl_ + " (" +
                     (result.error.empty() ? std::string("timed out") : result.error) + "); " +
                     (rootFromTag_ ? std::string("the address is \"env_region_tag\"'s")
                                   : std::string("\"env_region_tag\" is not set, the address is ..\\update\\region.nfo's")) +
                     "\n")
                        .c_str());
        ShowListProblem("IDS_DLG_SERVERLIST_SEARCHINGFAILED");
        // Nothing to choose: OK waits for a list.
        if (m_ui.m_pBtnOK) m_ui.m_pBtnOK->Enable(0);
        HUDMessageBox(GetHUDString("IDS_DLG_SERVERLIST_SEARCHINGFAILED"), CHUDString(), CHUDMessageBox::kOK);
        CHUDManager_Instance().StopEngine();
        return;
    }
    // RequestServerList emptied the buffer, so it now holds exactly this answer for the parser,
    // the dump and the byte count.
    listAnswer_ += result.body;
    const bool readable = ServerListAnswer::ParseServers(listAnswer_, servers_);
    if (!readable) ConsoleLine("DlgServerList: server list unreadable\n");
    // Runs for an unreadable answer as well, so the rows and the buttons always agree with what
    // servers_ holds now.
    FillList();
    const bool empty = m_ui.m_pLstvList && m_ui.m_pLstvList->GetRowCount() == 0;
    const bool dumped =
        empty && platform::WriteFileAtomic(platform::PathResolver::Instance().Resolve(kDumpFile), listAnswer_);
    if (m_ui.m_pLstvList) m_ui.m_pLstvList->Enable(1);
    // Hidden before the check below, because ShowListProblem brings the same label back with its
    // own text.
    if (m_ui.m_pLblSearching) m_ui.m_pLblSearching->Show(0);
    // An answer with no server to show: the player is told in the dialog (Refresh asks again), the log says
    // what came.
    if (empty || !readable) {
        // An answer with an error status (a page that is not there) says so.
        const std::string status = result.responseCode >= 300
                                        ? platform::FormatNarrow(", HTTP status %d", result.responseCode)
                                        : std::string();
        // Only an answer that left no server is dumped; the line names the file only when it holds the answer.
        const std::string kept = dumped ? platform::FormatNarrow("; kept in %s", kDumpFile) : std::string();
        // An empty 404 page, once dumped, reads: the server list answer (0 bytes, HTTP status 404)
        // is empty; kept in SvrLstDmp.log.
        ConsoleLine(platform::FormatNarrow("Error, DlgServerList: the server list answer (%u bytes%s) is %s%s\n",
                                           static_cast<unsigned>(listAnswer_.size()), status,
                                           listAnswer_.empty() ? "empty" : readable ? "a list of no server" : "unreadable",
                                           kept)
                        .c_str());
        ShowListProblem("IDS_DLG_SERVERLIST_UNREADABLE");
    }
    // FillList has thrown the old rows away together with their tooltips, so levels fetched
    // earlier are put on the new ones.
    ApplyLevelTooltips();
}

// Reuses the searching label for the message, so the text stays in the dialog after any box is
// closed.
void DlgServerList::ShowListProblem(const char* key) const {
    if (!m_ui.m_pLblSearching) return;
    m_ui.m_pLblSearching->SetCaption(GetHUDString(key));
    m_ui.m_pLblSearching->Show(1);
}

void DlgServerList::PollServerLevelThread() {
    WebQueryResult result;
    if (!levelQuery_.Poll(result)) return;
    // Levels are an extra: a failed transfer or parse is logged, and the player can go on choosing
    // a server without the tooltips.
    if (!result.transferred || !ServerListAnswer::ParseLevels(result.body, levels_)) {
        ConsoleLine("[THREAD]TFun_FetchServerLevelInfo EXIT_PARSE_FAILED\n");
        return;
    }
    ApplyLevelTooltips();
}

// ---------------------------------------------------------------------------------------------------
// The rows

const ServerListEntry* DlgServerList::FindServer(std::int32_t id) const {
    for (const ServerListEntry& entry : servers_)
        if (entry.id == id) return &entry;
    return nullptr;
}

void DlgServerList::AddServerRow(const ServerListEntry& entry) {
    CHUDListView* view = m_ui.m_pLstvList;
    const int row = view->GetRowCount();
    CHUDRes& res = CHUDRes_Instance();

    const int background = NewMarkBGStyle(entry.newMark);
    CHUDPicture* picture = CHUDListView::AddCellPicture(view, background);
    picture->SetWindowData(entry.newMark);
    if (entry.newMark == 1 && picture->SetSprite(kNewSprite)) picture->ShowSprite(1);
    // The cell in column 0 carries the server id. The selection, the tooltips and the last-server
    // search read it back with GetData, so it has to stay the data of this cell, whatever order
    // the rows are in.
    view->InsertRow(row, 0, picture, 0, entry.id);

    // Makes one text cell in the row. The value goes in as the cell's data beside the text:
    // workload and level pass their raw numbers, the plain text columns pass 0.
    auto cell = [&](int column, const CHUDString& text, int color, std::int32_t value) {
        CHUDLabel* label = CHUDListView::AddCellLabel(view, column, text, kCellFormat);
        label->SetFontStyle(res.GetFontStyle(kCellFont));
        label->SetColorStyle(res.GetColorStyle(color));
        view->InsertRow(row, column, label, 0, value);
        return label;
    };
    CHUDLabel* name = cell(1, entry.name, kCellColor, 0);
    if (!entry.openTime.empty()) name->SetTips(entry.openTime, 1);
    cell(2, GetHUDString(WorkloadTextKey(entry.workload)), WorkloadColorStyle(entry.workload), entry.workload);
    cell(3, entry.description, kCellColor, 0);
    CHUDString level;
    // A level of 0 or less leaves the cell blank, yet the cell is still made so that the row has
    // all its columns.
    if (entry.level > 0) {
        CHUDString numeral;
        FormatChineseNumeral(numeral, entry.level);
        level = platform::FormatWide(GetHUDString("IDS_DLG_SERVERLIST_LEVEL"), numeral);
    }
    cell(4, level, kCellColor, entry.level);
}

// Rebuilds all rows from servers_, then sets the selection and the buttons to match. It runs for
// every list answer, so the timer's fetches pass through here too.
void DlgServerList::FillList() {
    CHUDListView* view = m_ui.m_pLstvList;
    if (!view) return;
    view->DeleteAllRows(true);
    for (const ServerListEntry& entry : servers_) AddServerRow(entry);
    // The first row is the fallback; the saved server replaces it below when the list has it.
    if (view->GetRowCount() > 0) view->SetSelectedRow(view->GetCell(0, 0));
    int last = -1;
    if (g_ProfileSystem && g_ProfileSystem->GetSetting("LastServer", last)) {
        for (std::size_t i = 0; i < servers_.size(); ++i)
            if (servers_[i].id == last) {
                // The position in servers_ serves as the row number, which holds because the rows
                // were just added in that order.
                view->SetSelectedRow(view->GetCell(static_cast<int>(i), 0));
                break;
            }
    }
    // Set after the selection is settled. Enter and a double click go through this button, so with
    // no row selected they do nothing either.
    if (m_ui.m_pBtnOK) m_ui.m_pBtnOK->Enable(view->GetSelectedRow() ? 1 : 0);
    if (m_ui.m_pBtnLastSvr) {
        // Hidden first, since a refreshed list may no longer contain the remembered server.
        m_ui.m_pBtnLastSvr->Show(0);
        if (const ServerListEntry* remembered = FindServer(rememberedId_)) {
            m_ui.m_pBtnLastSvr->SetCaption(remembered->name);
            m_ui.m_pBtnLastSvr->Show(1);
            m_ui.m_pBtnLastSvr->SetWindowData(rememberedId_);
        }
    }
}

// Matches each row's server to a level entry by the level number and puts that entry's description
// on every cell of the row. Rows are matched by the id in column 0, not by position, and a row
// whose level has no entry is left as it is.
void DlgServerList::ApplyLevelTooltips() {
    CHUDListView* view = m_ui.m_pLstvList;
    PooledObjectFactory* factory = PooledObjectFactory_Instance();
    if (!view || !factory) return;
    for (int row = 0; row < view->GetRowCount(); ++row) {
        CHUDListViewItem* head = view->GetCell(row, 0);
        const ServerListEntry* server = head ? FindServer(head->GetData()) : nullptr;
        if (!server) continue;
        const ServerLevelEntry* level = nullptr;
        for (const ServerLevelEntry& entry : levels_)
            if (entry.level == server->level) {
                level = &entry;
                break;
            }
        if (!level) continue;
        // Each row gets a tooltip of its own from the pool, shared by the five cells of that row.
        RichTooltip* tooltip = factory->NewRichTooltip();
        if (!tooltip) continue;
        tooltip->Init(kTooltipWidth);
        tooltip->SetStyle(CHUDRes_Instance().GetSplitStyle(kTooltipSplit));
        tooltip->SetContent(level->description);
        // Held while it is installed, so that it goes back to the pool when no cell takes it.
        tooltip->AddRef();
        for (int column = 0; column < kColumns; ++column)
            if (CHUDListViewItem* cell = view->GetCell(row, column))
                if (CHUDWindow* control = cell->GetControl()) control->SetTipsText(tooltip, 1);
        tooltip->Release();
    }
}

// ---------------------------------------------------------------------------------------------------
// Choosing a server

bool DlgServerList::GetSelectedServer(ServerListEntry& out) const {
    std::int32_t id = 0;
    if (useRemembered_) {
        id = rememberedId_;
    } else {
        CHUDListViewItem* row = m_ui.m_pLstvList ? m_ui.m_pLstvList->GetSelectedRow() : nullptr;
        if (!row) return false;
        id = row->GetData();
    }
    const ServerListEntry* entry = FindServer(id);
    if (!entry) return false;
    out = *entry;
    return true;
}

// Returns true when the server is not open, that is when its workload is 5, and has then shown the
// entry's own notice. Callers take true as the sign to stop.
bool DlgServerList::CheckServerOpen(const ServerListEntry& entry) {
    if (entry.workload != 5) return false;
    pendingBox_ = TZorMessageBox_Ok(this, &DlgServerList::OnNotOpenOk, CHUDString(), entry.notOpenTip, GetDesktop(), true);
    if (pendingBox_) {
        pendingBox_->SetButtonText(kMessageBoxOk, GetHUDString("IDS_DLG_SERVER_NOOPEN_BTN"));
        // Closing the box by another way than OK must clear pendingBox_ too, or it would keep
        // pointing at a box that is gone.
        pendingBox_->SetCloseCallback(this, &DlgServerList::OnBoxClosed);
    }
    return true;
}

// OK leads to OnConfirmOk; cancelling or closing leads to OnBoxClosed. The box is kept in
// pendingBox_ so that a late callback of an older box can be told apart.
void DlgServerList::ShowConfirmation() {
    pendingBox_ = TZorMessageBox_Confirm(this, &DlgServerList::OnConfirmOk, &DlgServerList::OnBoxClosed, CHUDString(),
                                         GetHUDString("IDS_ENTERSEVER_PKCONFIRM"), GetDesktop());
    if (pendingBox_) pendingBox_->SetCloseCallback(this, &DlgServerList::OnBoxClosed);
}

void DlgServerList::OnOk() {
    CHUDListViewItem* row = m_ui.m_pLstvList ? m_ui.m_pLstvList->GetSelectedRow() : nullptr;
    if (!row) return;
    const ServerListEntry* entry = FindServer(useRemembered_ ? rememberedId_ : row->GetData());
    if (!entry) return;
    if (CheckServerOpen(*entry)) return;
    ShowConfirmation();
    // From here the confirmation concerns the selected row, and OnConfirmOk leaves the selection
    // alone.
    useRemembered_ = false;
}

void DlgServerList::OnLastServer() {
    const ServerListEntry* entry = FindServer(rememberedId_);
    if (!entry) return;
    if (CheckServerOpen(*entry)) return;
    // Set after the open check, so a closed server does not change the choice, and before the box,
    // whose OK reads it.
    useRemembered_ = true;
    ShowConfirmation();
}

void DlgServerList::OnConfirmOk(TZorMessageBox*) {
    // Cleared first: should the close callback follow for the same box, OnBoxClosed finds no match
    // and does not reset the choice just confirmed.
    pendingBox_ = nullptr;
    if (useRemembered_) SelectRememberedServer();
    // Whichever login dialog the login screen made for this client.
    CHUDDesktop* screen = GetDesktop();
    if (!screen) return;
    // The first of the two names found on the screen is shown, and the search ends there.
    for (const char* name : {"DlgLogin", "DlgVemuLogin"})
        if (CHUDWindow* login = screen->FindDialog(name)) {
            login->Show(1);
            return;
        }
}

void DlgServerList::SelectRememberedServer() {
    // The confirmed last server becomes the selected row, so the login and every later step use it, and a
    // later OK on another row is about that row again.
    CHUDListView* view = m_ui.m_pLstvList;
    if (!view) return;
    for (int row = 0; row < view->GetRowCount(); ++row) {
        CHUDListViewItem* head = view->GetCell(row, 0);
        if (head && head->GetData() == rememberedId_) {
            view->SetSelectedRow(head);
            // Cleared just when the row was found. Without such a row the flag stays set, and
            // GetSelectedServer goes on using the remembered id.
            useRemembered_ = false;
            return;
        }
    }
}

void DlgServerList::OnNotOpenOk(TZorMessageBox*) {
    pendingBox_ = nullptr;
    // The list may have changed since it was fetched, so acknowledging the notice asks for it
    // again.
    StartFetching();
}

void DlgServerList::OnBoxClosed(TZorMessageBox* box) {
    // A callback from a box that is no longer the pending one must not undo a newer choice.
    if (box != pendingBox_) return;
    pendingBox_ = nullptr;
    // A cancelled confirmation forgets the last-server choice, so the next OK uses the selected row.
    useRemembered_ = false;
}

void DlgServerList::SaveLastServer() {
    if (!g_ProfileSystem) return;
    ServerListEntry entry;
    // FillList reads this setting to preselect the row. With no server chosen the old value stays,
    // and the profile is saved all the same.
    if (GetSelectedServer(entry)) g_ProfileSystem->SetSetting("LastServer", entry.id);
    g_ProfileSystem->Save();
}

void DlgServerList::OnOkClick(CHUDEventArgs*) {
    OnOk();
}

void DlgServerList::OnRefreshClick(CHUDEventArgs*) {
    StartFetching();
}

void DlgServerList::OnLastServerClick(CHUDEventArgs*) {
    OnLastServer();
}

void DlgServerList::OnRowDoubleClick(CHUDItemEventArgs*) {
    if (m_ui.m_pBtnOK && m_ui.m_pBtnOK->IsEnable()) m_ui.m_pBtnOK->Click();
}

// ---------------------------------------------------------------------------------------------------
// Messages and the account profile

void DlgServerList::LoadAccountProfile() {
    ServerListEntry server;
    if (!GetSelectedServer(server)) return;
    const std::string account = g_pLoginSpec ? g_pLoginSpec->GetAccountName() : std::string();
    const std::string path = GetProfileFileName(server.id, account);
    platform::PathResolver& paths = platform::PathResolver::Instance();
    // A missing account profile starts from the defaults; a damaged one is kept aside and made afresh.
    if (!platform::FileExists(paths.Resolve(path)))
        MakeDirectories(platform::FormatNarrow("..\\Profiles\\Server%02d", server.id).c_str());
    // The defaults first: a damaged defaults file is told once, here, and a new account profile then starts
    // empty without telling it again.
    const std::string defaults = paths.Resolve(kDefaultAccountProfile);
    const bool defaultsSound = UIProfileRepair::LoadDefaults(g_ProfileAccountDefault, defaults);
    UIProfileRepair::Load(g_ProfileAccount, paths.Resolve(path), defaultsSound ? defaults : std::string());
    g_DefaultGameOptions.Bind(&g_ProfileAccountDefault);
    ConsoleLine(platform::FormatNarrow("g_ProfileAccount.LoadProfile:%s\n", path).c_str());
    g_GameOptions.Bind(&g_ProfileAccount);
    // The option pages show the account's options from now on: the world applies the pages when it is
    // entered, which may come before the character's login fills them again.
    RefreshGameOptionPages();
}

// Fills the line dialog and preselects the line last used by this account, or 0 if none is saved.
// The lines must be filled before one can be selected. Returns 0 when the dialog does not exist.
int DlgServerList::InitServerThreadImpl() {
    if (!g_pIntroAndThreadDlg) return 0;
    g_pIntroAndThreadDlg->FillLines();
    int last = 0;
    if (!g_ProfileAccount.GetSetting(kLastServerThread, last)) last = 0;
    g_pIntroAndThreadDlg->SelectLine(last);
    return 1;
}

int DlgServerList::SendSelServerThreadImpl() {
    if (!g_pIntroAndThreadDlg || !g_pIntroAndThreadDlg->HasSelectedLine()) return 0;
    const std::int32_t line = g_pIntroAndThreadDlg->GetSelectedLineId();
    if (MessageWriterHolder message = NewGameMessage(6, kMsgThreadConfirm)) {
        // The id travels as 32 raw bits, so a negative one keeps its bit pattern.
        message->PutBits(static_cast<std::uint32_t>(line), 32);
        SendToServer(message, 0);
    }
    // Kept per account, and read back by InitServerThreadImpl the next time the lines are offered.
    if (g_ProfileAccount.SetSetting(kLastServerThread, line)) g_ProfileAccount.Save();
    return 1;
}

int DlgServerList::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    // A player login that arrived cut short is reported as handled and goes no further, so no game
    // session is marked as begun. The check stands before the shell is fetched, as nothing else is
    // to happen for it.
    if (messageId == kMsgPlayerLogin && RefuseCutIntake(messageId, "DlgServerList")) return 1;
    // May be null, so each case that uses the shell checks it and still reports the message as
    // handled.
    IClientShellServices* shell = GetClientShellServices();
    switch (messageId) {
        case kMsgAccountLogin:
            // Without its account name the data layer did not take the login: nothing follows it here.
            if (RefuseCutIntake(messageId, "DlgServerList")) return 1;
            ChatManager::Instance().LoadLayout();
            if (shell) shell->MarkPlayerMoving();
            return 1;
        case kMsgAccountLogout:
            if (shell) shell->StopPlayerIfMoving();
            return 1;
        case kMsgPlayerLogin:
            if (shell) shell->MarkInGameSession();
            return 1;
        case kMsgPlayerLogout:
            if (shell) shell->LeaveGameSession();
            return 1;
        case kMsgLoadAccountProfile:
            LoadAccountProfile();
            return 1;
        default:
            return 0;
    }
}
