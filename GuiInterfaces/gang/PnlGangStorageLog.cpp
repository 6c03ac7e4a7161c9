/*
 * Turns the gang storage DAO's log records into the text of one edit box. A record notification
 * leads to Rebuild, which picks the list that matches the page's kind, formats each record with
 * FormatLine and replaces the whole text. The message itself is not read, so the DAO must already
 * hold the new records when the handler runs. SetLogKind only stores the kind, and the text
 * follows at the next Rebuild.
 */
#include "GuiInterfaces/gang/PnlGangStorageLog.h"

#include <ctime>

#include "GuiInterfaces/common/DialogControl.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGangStorageDAO.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/ItemTemplate.h"
#include "game/common/utlCurrency.h"
#include "game/common/utlFormat.h"
#include "game/gang/GangStorageRequests.h"
#include "game/hints/HintText.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDFrame.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMultilineEditBox.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "shell/DataLayer.h"

namespace msg = datalayer::msg;

namespace {

constexpr const char* kPnlGangStorageLogFile = "PnlGangStorageLog";
// The constructor and the destructor both walk this list, so an id added here is subscribed and
// unsubscribed together.
constexpr std::uint32_t kPnlGangStorageLogMessages[] = {msg::kGangStorRecordNotify, msg::kPlayerLogout};

} // namespace

PnlGangStorageLog::PnlGangStorageLog(CHUDWindow* parent) : CHUDPanel(parent, -1, HUD_RECT()) {
    for (std::uint32_t id : kPnlGangStorageLogMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PnlGangStorageLog::OnMessage));
}

// The handlers hold a pointer to this panel, so they have to be removed before it goes away.
PnlGangStorageLog::~PnlGangStorageLog() {
    for (std::uint32_t id : kPnlGangStorageLogMessages) DataLayer_Instance().Unsubscribe(id, this);
}

bool PnlGangStorageLog::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDFrame, m_ui.m_pFrm, "DlgGangStorage_Note_Frm", kPnlGangStorageLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnPageUp, "DlgGangStorage_Note_BtnPageUp", kPnlGangStorageLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnPageDown, "DlgGangStorage_Note_BtnPageDown", kPnlGangStorageLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDFrame, m_ui.m_pFrmPageBG, "DlgGangStorage_Note_FrmPageBG", kPnlGangStorageLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblPage, "DlgGangStorage_Note_LblPage", kPnlGangStorageLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDMultilineEditBox, m_ui.m_pEdt, "DlgGangStorage_Note_Edt1", kPnlGangStorageLogFile);
    return true;
}

std::wstring PnlGangStorageLog::FormatLine(const GangStorageLogRecord& record) {
    const std::time_t seconds = static_cast<std::time_t>(record.time);
    std::tm local{};
    // The conversion fails when the year does not fit into tm. The fields need shifting before
    // they are printed, as tm_year counts from 1900 and tm_mon from 0: 111 and 2 become 2011-3.
    if (!localtime_r(&seconds, &local)) return std::wstring();
    // The log's own form: no leading zeros (2011-3-7 0:5:0).
    const std::wstring time = platform::FormatWide(L"%d-%d-%d %d:%d:%d", local.tm_year + 1900, local.tm_mon + 1,
                                                   local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    const std::wstring name = hints::Wide(record.name);
    const std::wstring title = GetGangTitleName(record.title);
    CHUDString money;
    FormatCurrency(money, kCurrencySilver, record.money, 0);
    // Id 0 stands for no item, as does an id without a template. The name is then empty, but an
    // item line is still written.
    const ItemTemplate* item = record.itemTemplateId != 0 && g_pDataTemplate
                                   ? g_pDataTemplate->GetItemTemplate(record.itemTemplateId)
                                   : nullptr;
    const std::wstring itemName = item ? hints::Wide(item->name) : std::wstring();
    // The arguments are passed in a fixed order: time, name and title, then either the money or
    // the item name and count. The string table's formats have to agree with it.
    switch (record.op) {
        case GangStorageOp::kDepositMoney:
            return platform::FormatWide(GetHUDString("IDS_DLG_GANGSTORAGE_LOG_DEPOSITMONEY_FMT"), time, name, title, money);
        case GangStorageOp::kWithdrawMoney:
            return platform::FormatWide(GetHUDString("IDS_DLG_GANGSTORAGE_LOG_TAKEMONEY_FMT"), time, name, title, money);
        case GangStorageOp::kDepositItem:
            return platform::FormatWide(GetHUDString("IDS_DLG_GANGSTORAGE_LOG_DEPOSITITEM_FMT"), time, name, title,
                                        itemName, record.itemCount);
        case GangStorageOp::kTakeItem:
            return platform::FormatWide(GetHUDString("IDS_DLG_GANGSTORAGE_LOG_TAKEITEM_FMT"), time, name, title,
                                        itemName, record.itemCount);
        default: return std::wstring();
    }
}

void PnlGangStorageLog::Rebuild() {
    // Messages are subscribed in the constructor, so one can arrive before the layout has supplied
    // the edit box.
    if (!m_ui.m_pEdt) return;
    std::vector<const GangStorageLogRecord*> log;
    if (g_pGangStorageDAO) {
        // With a kind other than these two, or without a DAO, the list stays empty and the box is
        // cleared below.
        if (kind_ == kItemLog) log = g_pGangStorageDAO->GetItemLog();
        if (kind_ == kMoneyLog) log = g_pGangStorageDAO->GetMoneyLog();
    }
    std::wstring text;
    // No separator is put between records, so a line break can come only from the format strings
    // used by FormatLine.
    for (const GangStorageLogRecord* record : log)
        if (record) text += FormatLine(*record);
    m_ui.m_pEdt->SetText(text);
}

int PnlGangStorageLog::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId == msg::kGangStorRecordNotify) {
        Rebuild();
        return 1;
    }
    if (messageId == msg::kPlayerLogout) {
        // Clears the previous player's lines but keeps the log kind for the next Rebuild.
        if (m_ui.m_pEdt) m_ui.m_pEdt->SetText(std::wstring());
        return 1;
    }
    return 0;
}
