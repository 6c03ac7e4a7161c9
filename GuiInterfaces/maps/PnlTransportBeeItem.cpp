/*
 * Drives one row of the teleport dialog, through which the player overwrites, renames, previews or
 * travels to a stored place. The row keeps just a record index and looks the record up afresh
 * through GetRecord, so it holds no pointer that could go stale. Refresh fills in the name and
 * enables the buttons. Recording, renaming and travelling ask through a box first; the rename
 * request is sent from here, the other two go through DlgTransportBee.
 */
#include "GuiInterfaces/maps/PnlTransportBeeItem.h"

#include <memory>

#include "GuiInterfaces/maps/DlgTransportBee.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "datalayer/CDAOBee.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "datalayer/TeleportRecord.h"
#include "GuiInterfaces/maps/MapManager.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInputBox.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Encoding.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "scene/PlayerMgr.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"

namespace {

constexpr std::uint32_t kMsgTitleChange = 624; // INLMSG_C2S_BEE_TITLE_CHANGE_REQUEST

// Returns null both when no child has the name and when the child is of another class, as
// dynamic_cast gives null in either case. The caller passes its own __LINE__, so the console line
// points at the control that failed.
template <class T>
T* Bind(CHUDPanel* panel, const char* name, const char* member, int line) {
    if (auto* control = dynamic_cast<T*>(panel->FindChildByName(name))) return control;
    CHUDManager_Instance().ConsolePrint(platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", member,
                                                               "GuiInterfaces/PnlTransportBeeItem", line)
                                            .c_str());
    return nullptr;
}

} // namespace

PnlTransportBeeItem::PnlTransportBeeItem(CHUDWindow* parent) : CHUDPanel(parent) {}

bool PnlTransportBeeItem::OnLayoutLoaded() {
    m_ui.m_pFrmBlank = Bind<CHUDWindow>(this, "DlgTransport_Item_FrmBlank", "m_ui.m_pFrmBlank", __LINE__);
    if (!m_ui.m_pFrmBlank) return false;
    m_ui.m_pFrmBg = Bind<CHUDWindow>(this, "DlgTransport_Item_FrmBg", "m_ui.m_pFrmBg", __LINE__);
    if (!m_ui.m_pFrmBg) return false;
    m_ui.m_pLblName = Bind<CHUDLabel>(this, "DlgTransport_Item_LblName", "m_ui.m_pLblName", __LINE__);
    if (!m_ui.m_pLblName) return false;
    m_ui.m_pBtnRecord = Bind<CHUDButton>(this, "DlgTransport_Item_BtnLoad", "m_ui.m_pBtnRecord", __LINE__);
    if (!m_ui.m_pBtnRecord) return false;
    m_ui.m_pBtnPreview = Bind<CHUDButton>(this, "DlgTransport_Item_BtnShow", "m_ui.m_pBtnPreview", __LINE__);
    if (!m_ui.m_pBtnPreview) return false;
    m_ui.m_pBtnRename = Bind<CHUDButton>(this, "DlgTransport_Item_BtnRename", "m_ui.m_pBtnRename", __LINE__);
    if (!m_ui.m_pBtnRename) return false;
    m_ui.m_pBtnTransmit = Bind<CHUDButton>(this, "DlgTransport_Item_BtnTransmit", "m_ui.m_pBtnTransmit", __LINE__);
    if (!m_ui.m_pBtnTransmit) return false;
    // Handlers are bound after all seven controls are found, so a layout that fails to load leaves
    // no button wired to this row.
    m_ui.m_pBtnRecord->BindNativeEvent(this, HUDEvent::Click, &PnlTransportBeeItem::OnRecord);
    m_ui.m_pBtnPreview->BindNativeEvent(this, HUDEvent::Click, &PnlTransportBeeItem::OnPreview);
    m_ui.m_pBtnRename->BindNativeEvent(this, HUDEvent::Click, &PnlTransportBeeItem::OnRename);
    m_ui.m_pBtnTransmit->BindNativeEvent(this, HUDEvent::Click, &PnlTransportBeeItem::OnTransmit);
    return true;
}

// The record button is left out of the list, because an empty row can still be recorded into. The
// flag is set even before the layout is loaded, while the captions need the label.
void PnlTransportBeeItem::SetEmpty() {
    filled_ = false;
    if (!m_ui.m_pLblName) return;
    m_ui.m_pLblName->SetCaption(GetHUDString("IDS_DLG_TRANSPORT_EMPTY"));
    for (CHUDWindow* w : {static_cast<CHUDWindow*>(m_ui.m_pLblName), static_cast<CHUDWindow*>(m_ui.m_pBtnPreview),
                          static_cast<CHUDWindow*>(m_ui.m_pBtnRename), static_cast<CHUDWindow*>(m_ui.m_pBtnTransmit)})
        w->Enable(0);
}

void PnlTransportBeeItem::SetFilled(const CHUDString& name) {
    filled_ = true;
    if (!m_ui.m_pLblName) return;
    m_ui.m_pLblName->SetCaption(name);
    for (CHUDWindow* w : {static_cast<CHUDWindow*>(m_ui.m_pLblName), static_cast<CHUDWindow*>(m_ui.m_pBtnPreview),
                          static_cast<CHUDWindow*>(m_ui.m_pBtnRename), static_cast<CHUDWindow*>(m_ui.m_pBtnTransmit)})
        w->Enable(1);
}

const TeleportRecord* PnlTransportBeeItem::GetRecord() const {
    return g_pDaoBee ? g_pDaoBee->GetTeleportRecord(recordIndex_) : nullptr;
}

// A record with no name is shown by its map's name and display coordinates, filled into a format
// string. The height is passed as 0 since the name uses x and z alone.
CHUDString PnlTransportBeeItem::DisplayName(const TeleportRecord& record) {
    if (!record.name.empty()) return platform::Utf8ToWide(record.name);
    const MapTemplate* map = g_pDataTemplate ? g_pDataTemplate->GetMapTemplate(record.mapId) : nullptr;
    if (!map) return CHUDString();
    int x = 0;
    int z = 0;
    MapManager::WorldToDisplayCoords(x, z, engine::LTVector{record.x, 0, record.z}, *map);
    return platform::FormatWide(GetHUDString("IDS_DLG_TRANSPORT_DEFAULTNAME"), platform::Utf8ToWide(map->displayName),
                                x, z);
}

void PnlTransportBeeItem::Refresh() {
    const TeleportRecord* record = GetRecord();
    if (!record || !g_pDataTemplate || !g_pDataTemplate->GetMapTemplate(record->mapId)) return;
    SetEmpty();
    SetFilled(DisplayName(*record));
}

// Overwriting a filled row and recording into an empty one ask different questions, chosen by
// filled_. A flying player is refused before either is asked.
void PnlTransportBeeItem::OnRecord(CHUDEventArgs*) {
    if (HasGameStatus(kFlyingStatus)) {
        PromptService_Instance().ShowPromptByKey("IDS_DLG_TRANSPORT_LOAD_FLYING");
        return;
    }
    if (!g_pDlgTransportBee) return;
    // The callback gets a copy of the index, not the row, so the answer does not depend on the row
    // still existing when the box closes.
    const std::int32_t index = recordIndex_;
    g_pDlgTransportBee->AskConfirm(
        GetHUDString(filled_ ? "IDS_DLG_TRANSPORT_RECORD_OVERWRITE" : "IDS_DLG_TRANSPORT_RECORD_CONFIRM"),
        [index](TZorMessageBox*) { DlgTransportBee::SendOperation(DlgTransportBee::kOpRecord, index); });
}

void PnlTransportBeeItem::OnPreview(CHUDEventArgs*) {
    const TeleportRecord* record = GetRecord();
    const MapTemplate* map = record && g_pDataTemplate ? g_pDataTemplate->GetMapTemplate(record->mapId) : nullptr;
    if (!map) return;
    MapManager& maps = MapManager::Instance();
    // The big map is put on the record's own map first, because the coordinates passed next are
    // positions on that map.
    maps.ShowBigMap(true, map);
    maps.ShowTransportBee(engine::LTVector{record->x, 0, record->z}, DisplayName(*record));
}

void PnlTransportBeeItem::OnRename(CHUDEventArgs*) {
    CHUDString name;
    const CHUDString current = m_ui.m_pLblName ? m_ui.m_pLblName->GetCaption() : CHUDString();
    const std::int32_t index = recordIndex_;
    // A weak token watches the row's lifetime without extending it; it must be tested before any
    // member is read after the box, since the row may have been deleted by then.
    const std::weak_ptr<const char> alive = GetLifeToken();
    const int result = HUDInputBox(name, GetHUDString("IDS_DLG_TRANSPORT_INPUTNAME"), CHUDString(),
                                   CHUDInputBox::kShowOK | CHUDInputBox::kShowCancel, current, kNameMaxLength);
    // Only OK renames: a box closed otherwise, or one that could not be shown, changes nothing.
    if (result != CHUDInputBox::kResultOK) return;
    // The box ran frames: a logout deletes the rows (this one with them) and a login builds new ones. Only
    // the row asked about, still alive and still holding its record, is renamed.
    if (alive.expired()) {
        platform::LogLine("teleport records: the row was rebuilt while its name was asked; not renamed");
        return;
    }
    // A living row could have been given another index, in which case the typed name would go to
    // the wrong record.
    if (recordIndex_ != index || !GetRecord()) {
        platform::LogLine("teleport records: the record has gone while its name was asked; not renamed");
        return;
    }
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgTitleChange);
    if (!message) return;
    // The index goes first in 32 bits, then the name as UTF-8; the receiver has to read them in
    // this order.
    message->PutBits(static_cast<std::uint32_t>(index), 32);
    message->PutText(platform::WideToUtf8(name).c_str());
    SendToServer(message, 0);
}

// The checks run from the item to the record, and the first that fails ends the attempt; uses
// left, flying and death each have their own prompt. Travel itself starts in the box's callback,
// after the player confirms.
void PnlTransportBeeItem::OnTransmit(CHUDEventArgs*) {
    const ItemInstanceRecord* item = DlgTransportBee::FindTeleportItem();
    if (!item) return;
    if (item->availableValue <= 0) {
        PromptService_Instance().ShowPromptByKey("IDS_DLG_TRANSPORT_INSUF_TIME");
        return;
    }
    if (HasGameStatus(kFlyingStatus)) {
        PromptService_Instance().ShowPromptByKey("IDS_DLG_TRANSPORT_FLYING");
        return;
    }
    if (HasGameStatus(kDeadStatus)) {
        PromptService_Instance().ShowPromptByKey("IDS_DLG_TRANSPORT_DEAD");
        return;
    }
    const TeleportRecord* record = GetRecord();
    if (!record || !g_pDlgTransportBee) return;
    CHUDString text = platform::FormatWide(GetHUDString("IDS_DLG_TRANSPORT_CONFIRM_TRANS"), DisplayName(*record));
    // With five uses or fewer left the question also names the number: 5 adds the line, 6 does
    // not.
    if (item->availableValue <= kRemainTimesShown)
        text += platform::FormatWide(GetHUDString("IDS_DLG_TRANSPORT_BEE_REMAIN_TIMES"), item->availableValue);
    TZorMessageBox* box = g_pDlgTransportBee->AskConfirm(text, [](TZorMessageBox* b) { DlgTransportBee::Teleport(b); });
    // The callback captures nothing, so the record index travels with the box as a property.
    if (box) box->GetPropDynamic().SetInt(DlgTransportBee::kRecordIdProperty, recordIndex_);
}
