/*
 * Lists the activities and instances of one chosen module and shows the details of the selected
 * row. Data layer messages reach OnMessage, which reloads activities_ or notes an instance id;
 * FillList turns both collections into rows filtered by module_, and SortAndMedals orders them.
 * The row builders store kind and id as cell data, and the join, team and find buttons carry their
 * target as window data, so builders, lookups and click handlers must agree on the same columns
 * and ids. Two check boxes are kept in the character profile and passed on to the activity tracker
 * and the transport switch.
 */
#include "GuiInterfaces/activities/DlgDaylyAssistant.h"

#include <cstdlib>

#include "GuiInterfaces/activities/DlgActivityTrack.h"
#include "GuiInterfaces/activities/PanelDaylyAssistantStarLevel.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "GuiInterfaces/team/DlgInstanceQueue.h"
#include "datalayer/ActivityTemplate.h"
#include "datalayer/CActivityDAO.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGangSpec.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/InstanceTemplate.h"
#include "datalayer/LocationTemplate.h"
#include "datalayer/MapTemplate.h"
#include "datalayer/PlayerRecord.h"
#include "engine/LTMessage.h"
#include "game/activities/ActivityTimeState.h"
#include "game/activities/InstanceTransportEnabled.h"
#include "game/common/CreatePanelFromLayout.h"
#include "game/common/ListRowComparators.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/LocalPlayer.h"
#include "game/common/PooledObjectFactory.h"
#include "game/common/utlFormat.h"
#include "game/guides/GuidePageScroll.h"
#include "game/hints/HintText.h"
#include "GuiInterfaces/maps/GoToNpc.h"
#include "game/richtext/GuiStringEvent.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichLinkElement.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichTooltip.h"
#include "game/screens/UIProfiles.h"
#include "game/team/MakeItemIconsMarkup.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDLVWindow.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDScrollBar.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "services/text/FormatText.h"
#include "shell/DataLayer.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

// Set by the constructor and cleared by the destructor, so users must test it for null.
DlgDaylyAssistant* g_pDlgDaylyAssistant = nullptr;

namespace {
constexpr const char* kDlgDaylyAssistantLogFile = "DlgDaylyAssistant";
// The constructor's counterpart loops subscribe and unsubscribe exactly these ids; an id added
// here also needs a case in OnMessage, which otherwise returns 0 for it.
constexpr std::uint32_t kDlgDaylyAssistantMessages[] = {3, 4, 522, 527, 562, 810, 523, 529};
constexpr std::uint32_t kTimeFormat = 2316;
constexpr std::uint32_t kNameFormat = 2184;
constexpr std::uint32_t kCellFormat = 2312;
constexpr int kColumns = 8;
// The kind is half of an activity template's key and is stored as the data of column 0, where
// ShowDetails, UpdateInstanceRow and RefreshJoinButtons read it back.
constexpr int kKindActivity = 1;
constexpr int kKindInstance = 2;
constexpr int kDisabledColour = 1281;
constexpr int kWorldScreen = 2;

// Takes the result of GetActivityTimeState. State 1 is the one in which AddActivityRow sets up a
// join button; a value outside 0 to 2 falls back to style 10000.
int ActivityColour(int state) {
    switch (state) {
        case 0:
            return 1203;
        case 1:
            return 1200;
        case 2:
            return 1300;
        default:
            return 10000;
    }
}

const ActivityTemplate* FindActivity(std::int32_t id, std::int32_t kind) {
    return g_pDataTemplate ? g_pDataTemplate->GetActivityTemplate(id, kind) : nullptr;
}

// The range test must come before the shift, since shifting a 32-bit value by 32 or more, or by a
// negative count, is undefined. A mask of 5 puts the template in modules 0 and 2.
bool InModule(const ActivityTemplate* t, int module) {
    return t && module >= 0 && module < 32 && (t->moduleMask >> module) & 1u;
}

// The instance row's colour: 1203 while the player is below the minimum level or has used every entry.
int InstanceColour(const InstanceTemplate* it, const InstanceProgress& p) {
    // Without a local player the level counts as 0, so an instance with a minimum level of 1 gets
    // colour 1203.
    const PlayerRecord* player = LocalPlayer();
    const auto level = static_cast<std::uint32_t>(player ? player->Level() : 0);
    if (level < static_cast<std::uint32_t>(it->minLevel) || p.doneCount == p.totalCount) return 1203;
    return 1300;
}

// 2 and 5 give "2/5". A total of -1 would read "2/-1", which is why the row builders hide the
// label in that case.
CHUDString CountText(std::int32_t done, std::int32_t total) {
    return platform::FormatWide(L"%d/%d", done, total);
}

std::wstring ActivityTimeText(const ActivityTemplate& t, const ActivityRecord& record, std::int32_t duration) {
    // The unsigned subtraction tests both ends of 1000 to 1004 at once: 1004 gives 4 and passes,
    // 1005 gives 5 and fails, and 999 wraps to 4294967295 and fails. These ids show the record's
    // own start and end; the others show the template's fixed text.
    if (static_cast<std::uint32_t>(t.id) - 1000u <= 4u) {
        CHUDString from, to, text;
        FormatDateHM(from, record.startTime);
        // Only the time of day is shown: the end wraps as a 32-bit time.
        FormatDateHM(to, static_cast<std::int32_t>(static_cast<std::uint32_t>(record.startTime) +
                                                   static_cast<std::uint32_t>(duration)));
        FormatTextW(text, GetHUDString("IDS_DLG_GUIDE_ACTIVITY_TIME_FMT"), from, to);
        return text;
    }
    return hints::Wide(t.timeText);
}
} // namespace

DlgDaylyAssistant::DlgDaylyAssistant() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgDaylyAssistant = this;
}

// The confirmation box can still be open here, so its close callback is cut before the object it
// points to is gone. The global is cleared only if it still names this dialog, which leaves a
// later instance registered.
DlgDaylyAssistant::~DlgDaylyAssistant() {
    for (std::uint32_t id : kDlgDaylyAssistantMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (box_) box_->SetCloseCallback(nullptr, nullptr);
    if (g_pDlgDaylyAssistant == this) g_pDlgDaylyAssistant = nullptr;
}

int DlgDaylyAssistant::OnInitDialog() {
    for (int i = 0; i < kModules; ++i) {
        // Module buttons are found by consecutive ids from kFirstModuleId, and OnModule subtracts
        // the same base to get the index back. A missing one ends the set-up with 0 before
        // anything is subscribed.
        auto* radio = dynamic_cast<CHUDRadioButton*>(FindWindowByID(kFirstModuleId + i));
        if (!radio) {
            CHUDManager_Instance().ConsolePrint(platform::FormatNarrow("Load Control Failed %s, File %s, Line %d",
                                                                       "m_ui.m_pRadModule[index]", kDlgDaylyAssistantLogFile, __LINE__)
                                                    .c_str());
            return 0;
        }
        m_ui.m_pRadModule[i] = radio;
        radio->BindNativeEvent(this, HUDEvent::Checked, &DlgDaylyAssistant::OnModule);
    }
    ZOR_BIND_DIALOG_CONTROL(CHUDListView, m_ui.m_pLstv, "DlgGuideDaily_Lstv", kDlgDaylyAssistantLogFile);
    m_ui.m_pLstv->BindNativeEvent(this, HUDEvent::SelectedItem, &DlgDaylyAssistant::OnSelected);
    ZOR_BIND_DIALOG_CONTROL(RichDocument, m_ui.m_pRblTip, "DlgGuideDaily_RblTip", kDlgDaylyAssistantLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblName, "DlgGuideDaily_LblName", kDlgDaylyAssistantLogFile);
    ZOR_BIND_DIALOG_CONTROL(RichDocument, m_ui.m_pRblReward, "DlgGuideDaily_RblReward", kDlgDaylyAssistantLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblLv, "DlgGuideDaily_LblLv", kDlgDaylyAssistantLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblTime, "DlgGuideDaily_LblTime", kDlgDaylyAssistantLogFile);
    ZOR_BIND_DIALOG_CONTROL(RichDocument, m_ui.m_pRblNpc, "DlgGuideDaily_RblNPC", kDlgDaylyAssistantLogFile);
    m_ui.m_pRblNpc->BindNativeEvent(this, RichLinkElement::kEventClick, &DlgDaylyAssistant::OnNpcLink);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnHelp, "DlgGuideDaily_BtnHelp", kDlgDaylyAssistantLogFile);
    BindDialogHelp(m_ui.m_pBtnHelp, m_ui.m_pBtnHelp);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgGuideDaily_Btn", kDlgDaylyAssistantLogFile);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgDaylyAssistant::OnClose);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnStyle, "DlgGuideDaily_Btn1", kDlgDaylyAssistantLogFile);
    // Never shown itself: NewRowButton and ApplyJoinTip copy their styles from this button, so its
    // look in the layout decides how the row buttons look.
    m_ui.m_pBtnStyle->Show(0);
    tipBar_ = new CHUDScrollBar(this, -1, HUD_RECT(), true);
    {
        RichDocument* tip = m_ui.m_pRblTip;
        const HUD_RECT& r = tip->GetRect();
        CHUDWindow* bar = tipBar_;
        // The bar sits directly against the right edge of the tip text: a text at x 300 with width
        // 200 puts it at x 500. It takes the text's height, and a width of 16 if it has none of
        // its own.
        bar->SetPos(HUD_POSITION(r.pos.x + r.size.width, r.pos.y));
        bar->SetSize(HUD_SIZE(bar->GetSize().width > 0 ? bar->GetSize().width : 16, r.size.height));
        // Scrolling down moves the content up, hence the minus sign: a bar value of 40 sets the
        // vertical offset to -40, while the horizontal offset is kept.
        tipBar_->BindNativeEvent(this, HUDEvent::DragCursor, [tip](CHUDEventArgs* args) {
            if (auto* value = dynamic_cast<CHUDValueEventArgs*>(args))
                tip->SetClientOffset(HUD_POSITION(tip->GetClientOffset().x, -value->value));
        });
        // Hidden while there are no details; ShowDetails hands the bar to ResetGuideScrollBar once
        // a text is loaded.
        tipBar_->Show(0);
    }
    ZOR_BIND_DIALOG_CONTROL(CHUDCheckBox, m_ui.m_pChkAct, "DlgGuideDaily_ChkAct", kDlgDaylyAssistantLogFile);
    m_ui.m_pChkAct->BindNativeEvent(this, HUDEvent::Checked, &DlgDaylyAssistant::OnOption);
    ZOR_BIND_DIALOG_CONTROL(CHUDCheckBox, m_ui.m_pChkTransport, "DlgGuideDaily_ChkTransport", kDlgDaylyAssistantLogFile);
    m_ui.m_pChkTransport->BindNativeEvent(this, HUDEvent::Checked, &DlgDaylyAssistant::OnOption);
    // Subscribed only after the controls are bound, because the message cases fill and read them.
    for (std::uint32_t id : kDlgDaylyAssistantMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgDaylyAssistant::OnMessage));
    Show(0);
    return 1;
}

// The request carries no fields, and nothing is sent if no message could be created. The list
// itself is not rebuilt on showing; it is kept up to date by the messages.
void DlgDaylyAssistant::OnShow() {
    // The base show (its sound and its OnShow event) is replaced: showing only asks for the instances.
    if (MessageWriterHolder message = NewGameMessage(6, kMsgInstanceInfoUp)) SendToServer(message, 0);
}

// The base class handles the wheel first. The tip text then scrolls only if its bar is visible and
// the pointer is over the text. Its offset is taken from GetPos after the move, not from the
// requested value, so text and bar agree on whatever position the bar settled on.
void DlgDaylyAssistant::OnMouseWheel(CHUDMouseMsg& msg) {
    CHUDDialog::OnMouseWheel(msg);
    RichDocument* tip = m_ui.m_pRblTip;
    if (!tipBar_ || !tip || !tipBar_->IsVisible() || !tip->GetRect().Contains(msg.point)) return;
    tipBar_->SetPos(tipBar_->GetPos() - msg.wheelDelta);
    tip->SetClientOffset(HUD_POSITION(tip->GetClientOffset().x, -tipBar_->GetPos()));
}

// Returns 1 for a message it knows, even if the content was dropped, and 0 for an unknown id.
int DlgDaylyAssistant::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        // Selects the first module button and loads the options from the character profile.
        case 3:
            if (RefuseCutIntake(messageId, "DlgDaylyAssistant")) return 1;
            for (int i = 0; i < kModules; ++i)
                if (m_ui.m_pRadModule[i]) m_ui.m_pRadModule[i]->SetCheck(i == 0 ? 1 : 0);
            LoadOptions();
            return 1;
        // Drops everything listed so far, including the instance ids that RebuildActivities leaves
        // alone. module_ goes back to 0 here, while the radio buttons are set to match only by
        // message 3. The options are written to the profile last.
        case 4:
            Show(0);
            ClearDetails();
            if (tipBar_) tipBar_->Show(0);
            activities_.clear();
            instanceIds_.clear();
            if (m_ui.m_pLstv) m_ui.m_pLstv->DeleteAllRows(true);
            module_ = 0;
            SaveOptions();
            return 1;
        // These four carry nothing that is read here: each one simply causes the activity list to
        // be taken afresh from the data layer.
        case 522:
        case 527:
        case 562:
        case 810:
            RebuildActivities();
            return 1;
        case 523: {
            if (!reader) return 1;
            // The fields must be read in this order, activity id and then result, and both before
            // the check for a cut message, so that nothing is acted on unless the whole message
            // arrived.
            const auto activityId = static_cast<std::int32_t>(reader->TakeBits(32));
            const std::uint32_t result = reader->TakeBits(32);
            if (RefuseCutMessage(*reader, messageId, "DlgDaylyAssistant")) return 1;
            // Success reloads the list. Result 13 only re-evaluates the join button of that
            // activity, and other results change nothing.
            if (result == 0)
                RebuildActivities();
            else if (result == 13)
                RefreshJoinButtons(activityId);
            return 1;
        }
        case 529: {
            if (!reader) return 1;
            const auto id = static_cast<std::int32_t>(reader->TakeBits(32));
            // A message that ended early would leave an id built from missing bits, so it is
            // dropped before it can enter instanceIds_.
            if (reader->Overrun()) return 1;
            bool known = false;
            // Keeps the ids unique, because FillList makes one row per entry and a repeated id
            // would show the instance twice.
            for (std::int32_t listed : instanceIds_) known = known || listed == id;
            if (!known) instanceIds_.push_back(id);
            UpdateInstanceRow(id);
            return 1;
        }
        default:
            return 0;
    }
}

// A button that has just lost its check is ignored, so only the newly checked one selects a
// module. The index is the sender's id minus kFirstModuleId; SelectModule rejects one that is out
// of range.
void DlgDaylyAssistant::OnModule(CHUDEventArgs* args) {
    if (!args) return;
    auto* radio = dynamic_cast<CHUDRadioButton*>(args->sender);
    if (radio && radio->GetCheck() == 0) return;
    SelectModule(args->senderId - kFirstModuleId);
}

// module_ has to change before FillList, as the row builders filter by it. The details are cleared
// because the row they described has been deleted.
void DlgDaylyAssistant::SelectModule(int index) {
    if (index < 0 || index >= kModules) return;
    module_ = index;
    FillList();
    ClearDetails();
}

// A record is identified by source and record id together. Id 5 from the player's list and id 5
// from the gang's stay separate entries, while a second 5 from the same source replaces the first
// in its place.
void DlgDaylyAssistant::AddListed(int source, const ActivityRecord& record) {
    for (ListedActivity& listed : activities_)
        if (listed.source == source && listed.record.id == record.id) {
            listed.record = record;
            return;
        }
    activities_.push_back({source, record});
}

// Source 0 is the activity DAO's list, without records whose notListed is 1; source 1 is the
// gang's list, taken whole. Either may be absent. FillList runs in any case, so an empty result
// also empties the view.
void DlgDaylyAssistant::RebuildActivities() {
    activities_.clear();
    if (g_pActivityDao)
        for (const ActivityRecord& record : g_pActivityDao->GetActivityList())
            if (record.notListed != 1) AddListed(0, record);
    if (g_pGangSpec)
        for (const ActivityRecord& record : g_pGangSpec->GetGangActivityList()) AddListed(1, record);
    FillList();
}

// Every activity and instance is offered to the row builders, which leave out those of other
// modules. Rows are appended in collection order, so the sort must come last.
void DlgDaylyAssistant::FillList() {
    if (!m_ui.m_pLstv) return;
    m_ui.m_pLstv->DeleteAllRows(true);
    for (const ListedActivity& listed : activities_) AddActivityRow(listed.record, listed.source);
    for (std::int32_t id : instanceIds_) {
        // An id without a progress record is passed over; the instances after it still get their rows.
        const InstanceProgress* progress = g_pActivityDao ? g_pActivityDao->GetActivity(id) : nullptr;
        if (progress) AddInstanceRow(*progress);
    }
    SortAndMedals();
}

// The daily comparison is installed for this one sort, then column 1 gets the standard row
// comparison back. Callers have already checked that the list view exists.
void DlgDaylyAssistant::SortAndMedals() {
    CHUDListView* view = m_ui.m_pLstv;
    view->SetColumnSortFunc(1, &CompareDailyRows);
    view->SortByColumn(1);
    view->SetColumnSortFunc(1, CHUDLVWindow::RowCompare());
    // Medals are given only in modules 0 to 2. Rows 0, 1 and 2 get kFirstMedal, kFirstMedal + 1
    // and kFirstMedal + 2. The rows below are set to 0 explicitly, because a panel may have held a
    // medal before the sort moved it down.
    if (module_ >= 3) return;
    for (int row = 0; row < view->GetRowCount(); ++row) {
        PanelDaylyAssistantStarLevel* panel = GetStarPanel(row);
        if (!panel) break;
        panel->SetMedal(row < 3 ? kFirstMedal + row : 0);
    }
}

// Returns null if the list could not make the label. The width stays that of the column; only the
// height follows the measured text.
CHUDLabel* DlgDaylyAssistant::NewCellLabel(int column, const std::wstring& text, std::uint32_t format,
                                           int colourStyle) {
    CHUDLabel* label = CHUDListView::AddCellLabel(m_ui.m_pLstv, column, text, format);
    if (!label) return nullptr;
    // Measured again now that it is as wide as its column: a label without width breaks every character.
    HUD_SIZE size;
    label->GetTextSize(size);
    label->SetSize(label->GetSize().width, size.height);
    label->SetColorStyle(CHUDRes_Instance().GetColorStyle(colourStyle));
    return label;
}

// With styled set, the button takes the look of the hidden model button and a fixed size of 22 x
// 16. Without it the button is a plain control that just fills a cell.
CHUDButton* DlgDaylyAssistant::NewRowButton(bool styled) {
    auto* button = new CHUDButton(m_ui.m_pLstv->GetLVWindow(), -1, HUD_RECT());
    if (styled && m_ui.m_pBtnStyle) {
        const CHUDButton* model = m_ui.m_pBtnStyle;
        button->SetSplitStyle(model->GetSplitStyle());
        button->SetBGStyle(model->GetBGStyle());
        button->SetSize(HUD_SIZE(22, 16));
        button->SetFontStyle(model->GetFontStyle());
        button->SetColorStyle(model->GetColorStyle());
    }
    return button;
}

// Changes only the colour and the tooltip. Whether the button can be clicked is set separately by
// the callers through Enable, so the two must be given the same condition.
void DlgDaylyAssistant::ApplyJoinTip(CHUDButton* button, bool enabled) {
    if (!button) return;
    if (enabled) {
        if (m_ui.m_pBtnStyle) button->SetColorStyle(m_ui.m_pBtnStyle->GetColorStyle());
        button->SetTips(GetHUDString("IDS_DLGDAILYASSISTANT_HIT_JOIN_TIPS"), 1);
    } else {
        button->SetColorStyle(CHUDRes_Instance().GetColorStyle(kDisabledColour));
        button->SetTipsText(nullptr, 1);
    }
}

// Builds one row, or none if the template is unknown, belongs to another module or the star panel
// cannot be created. That panel is made first, so giving up there leaves no other cell controls
// behind.
void DlgDaylyAssistant::AddActivityRow(const ActivityRecord& record, int source) {
    const ActivityTemplate* t = FindActivity(record.activityId, kKindActivity);
    if (!InModule(t, module_)) return;
    CHUDListView* view = m_ui.m_pLstv;
    // A negative duration counts as 0, for the time state as well as for the displayed end.
    const std::int32_t d = record.duration > 0 ? record.duration : 0;
    const int state = GetActivityTimeState(record.startTime, d);
    const int colour = ActivityColour(state);
    auto* stars = CreatePanelFromLayout<PanelDaylyAssistantStarLevel>("DlgGuideDaily_Level.xml", view->GetLVWindow());
    if (!stars) return;
    stars->SetExpStars(t->experienceRating);
    stars->SetItemStars(t->itemRating);
    CHUDLabel* time = NewCellLabel(1, ActivityTimeText(*t, record, d), kTimeFormat, colour);
    CHUDPicture* icon = CHUDListView::AddCellPicture(view, t->iconStyle);
    CHUDLabel* name = NewCellLabel(3, hints::Wide(t->name), kNameFormat, colour);
    name->SetTextFormat(kCellFormat);
    CHUDLabel* count = NewCellLabel(4, CountText(record.doneCount, record.totalCount), kCellFormat, colour);
    // The count is hidden for gang activities and for a total of -1.
    if (source == 1 || record.totalCount == -1) count->Show(0);
    CHUDLabel* empty = NewCellLabel(5, std::wstring(), kCellFormat, colour);
    // Column 5 holds the entry step in instance rows. Here it gets an empty label of height 0, and
    // column 6 a hidden button, so both kinds of row fill the same eight columns.
    empty->SetSize(empty->GetSize().width, 0);
    CHUDButton* unused = NewRowButton(false);
    unused->Show(0);
    CHUDButton* join = NewRowButton(state == 1);
    if (state == 1) {
        join->SetWindowData(record.id);
        bool shown = true;
        // A template with a location joins through OnJoinNpc, which asks first. Without a location
        // the record must be open for enrolment, and the click then enrols at once. If neither
        // holds, the button is hidden.
        if (t->locationId != 0) {
            join->BindNativeEvent(this, HUDEvent::Click, &DlgDaylyAssistant::OnJoinNpc);
        } else if (record.enrolOpen == 1) {
            join->BindNativeEvent(this, HUDEvent::Click, &DlgDaylyAssistant::OnJoinDirect);
        } else {
            shown = false;
        }
        if (shown) {
            join->SetCaption(GetHUDString("IDS_DLG_GUIDE_DAILY_LSTV_INSTANCE_COLUMN_BTNJOIN"));
            const PlayerRecord* player = LocalPlayer();
            // The player must also have reached the minimum level; with no local player the button
            // stays hidden.
            shown = player && static_cast<std::uint32_t>(player->Level()) >= static_cast<std::uint32_t>(t->minLevel);
        }
        join->Show(shown ? 1 : 0);
        if (t->locationId != 0) {
            // Only joining by location uses up transports: 2 used of 3 leaves the button enabled,
            // 3 of 3 disables it.
            const bool e = record.transportsUsed < record.transportsAllowed;
            join->Enable(e ? 1 : 0);
            ApplyJoinTip(join, e);
        } else {
            ApplyJoinTip(join, true);
        }
    }
    // The row number is taken once, before the first insert adds the row, so that all eight cells
    // land in the same row. The last argument of InsertRow is what GetData returns later: kind in
    // column 0, template id in column 3.
    const int row = view->GetRowCount();
    view->InsertRow(row, 0, stars, 0, kKindActivity);
    view->InsertRow(row, 1, time, reinterpret_cast<std::intptr_t>(t), 0);
    view->InsertRow(row, 2, icon, 0, 0);
    view->InsertRow(row, 3, name, 0, t->id);
    view->InsertRow(row, 4, count, 0, 0);
    view->InsertRow(row, 5, empty, 0, 0);
    view->InsertRow(row, 6, unused, 0, 0);
    view->InsertRow(row, 7, join, 0, record.id);
}

// Hidden if the template, progress or player is missing. The counts are compared as unsigned, so a
// total of -1 becomes 4294967295 and 3 entries done still pass, whereas 3 of 3 do not.
void DlgDaylyAssistant::ApplyTeamRule(CHUDButton* button, std::int32_t instanceId) {
    const InstanceTemplate* it = g_pDataTemplate ? g_pDataTemplate->GetInstanceTemplate(instanceId) : nullptr;
    const InstanceProgress* p = g_pActivityDao ? g_pActivityDao->GetActivity(instanceId) : nullptr;
    const PlayerRecord* player = LocalPlayer();
    const bool shown = it && p && player && it->teamFlag != 0 &&
                       static_cast<std::uint32_t>(p->doneCount) < static_cast<std::uint32_t>(p->totalCount) &&
                       static_cast<std::uint32_t>(player->Level()) >= static_cast<std::uint32_t>(it->minLevel);
    button->Show(shown ? 1 : 0);
}

// Hidden without a location or once every entry is used. Otherwise the window data is the location
// id, not the instance id, because OnFind hands it to GoToNpc.
void DlgDaylyAssistant::ApplyFindRule(CHUDButton* button, std::int32_t instanceId) {
    const InstanceTemplate* it = g_pDataTemplate ? g_pDataTemplate->GetInstanceTemplate(instanceId) : nullptr;
    const InstanceProgress* p = g_pActivityDao ? g_pActivityDao->GetActivity(instanceId) : nullptr;
    if (!it || !p || it->locationId == 0 || p->doneCount == p->totalCount) {
        button->Show(0);
        return;
    }
    button->Show(1);
    button->SetCaption(GetHUDString("IDS_DLG_GUIDE_DAILY_LSTV_INSTANCE_COLUMN_BTNFIND"));
    button->SetWindowData(it->locationId);
}

// Needs two templates: the instance's own for name, levels and team flag, and the activity
// template of the instance kind for module, ratings, icon and time text. Returns false if either
// is missing, the module differs or the star panel fails.
bool DlgDaylyAssistant::AddInstanceRow(const InstanceProgress& progress) {
    const InstanceTemplate* it = g_pDataTemplate ? g_pDataTemplate->GetInstanceTemplate(progress.instanceId) : nullptr;
    const ActivityTemplate* t = FindActivity(progress.instanceId, kKindInstance);
    if (!it || !InModule(t, module_)) return false;
    CHUDListView* view = m_ui.m_pLstv;
    const int colour = InstanceColour(it, progress);
    auto* stars = CreatePanelFromLayout<PanelDaylyAssistantStarLevel>("DlgGuideDaily_Level.xml", view->GetLVWindow());
    if (!stars) return false;
    stars->SetExpStars(t->experienceRating);
    stars->SetItemStars(t->itemRating);
    CHUDLabel* time = NewCellLabel(1, hints::Wide(t->timeText), kTimeFormat, colour);
    CHUDPicture* icon = CHUDListView::AddCellPicture(view, t->iconStyle);
    CHUDLabel* name = NewCellLabel(3, hints::Wide(it->name), kNameFormat, colour);
    name->SetTextFormat(kCellFormat);
    CHUDLabel* count = NewCellLabel(4, CountText(progress.doneCount, progress.totalCount), kCellFormat, colour);
    if (progress.totalCount == -1) count->Show(0);
    CHUDLabel* entry = NewCellLabel(5, platform::FormatWide(L"%d", progress.entryStep), kNameFormat, colour);
    entry->SetTextFormat(kCellFormat);
    // A negative step turns into a huge unsigned number and therefore gets no tooltip.
    if (RichTooltip* tip = MakeEnterCountTooltip(static_cast<std::uint32_t>(progress.entryStep)))
        entry->SetTipsText(tip, 1);
    CHUDButton* team = NewRowButton(true);
    team->SetCaption(GetHUDString("IDS_DAILY_ASSIST_TEAM"));
    team->SetTips(GetHUDString("IDS_TEAMFIND_INST_HINT"), 1);
    team->SetWindowData(progress.instanceId);
    team->SetWindowName("GuideDaily_" + it->name);
    team->GetPropDynamic().SetBool("LGS", true);
    team->BindNativeEvent(this, HUDEvent::Click, &DlgDaylyAssistant::OnTeam);
    ApplyTeamRule(team, progress.instanceId);
    CHUDButton* find = NewRowButton(true);
    find->BindNativeEvent(this, HUDEvent::Click, &DlgDaylyAssistant::OnFind);
    ApplyFindRule(find, progress.instanceId);
    const int row = view->GetRowCount();
    // Must keep the same column order as AddActivityRow. Column 3 holds the instance id by which
    // UpdateInstanceRow finds the row again, and the buttons it updates are expected in columns 6
    // and 7.
    view->InsertRow(row, 0, stars, 0, kKindInstance);
    view->InsertRow(row, 1, time, reinterpret_cast<std::intptr_t>(t), 0);
    view->InsertRow(row, 2, icon, 0, 0);
    view->InsertRow(row, 3, name, 0, progress.instanceId);
    view->InsertRow(row, 4, count, 0, 0);
    view->InsertRow(row, 5, entry, 0, progress.instanceId);
    view->InsertRow(row, 6, team, it->minLevel, it->teamFlag);
    view->InsertRow(row, 7, find, 0, 0);
    return true;
}

// Changes the existing row in place, which spares a full rebuild. An instance with no progress
// record is left alone.
void DlgDaylyAssistant::UpdateInstanceRow(std::int32_t instanceId) {
    CHUDListView* view = m_ui.m_pLstv;
    const InstanceProgress* progress = g_pActivityDao ? g_pActivityDao->GetActivity(instanceId) : nullptr;
    if (!view || !progress) return;
    int found = -1;
    for (int row = 0; row < view->GetRowCount() && found < 0; ++row) {
        CHUDListViewItem* kind = view->GetCell(row, 0);
        CHUDListViewItem* id = view->GetCell(row, 3);
        // The kind is tested as well as the id, since an activity row keeps its template id in the
        // same column and the numbers may coincide.
        if (kind && kind->GetData() != kKindActivity && id && id->GetData() == instanceId) found = row;
    }
    // No row also means that the instance may belong to another module; AddInstanceRow then adds
    // nothing, and the row appears when FillList runs for that module.
    if (found < 0) {
        AddInstanceRow(*progress);
    } else {
        const InstanceTemplate* it = g_pDataTemplate ? g_pDataTemplate->GetInstanceTemplate(instanceId) : nullptr;
        if (it) {
            const CHUDColorStyle* colour = CHUDRes_Instance().GetColorStyle(InstanceColour(it, *progress));
            if (CHUDLabel* name = GetRowLabel(found, 3)) name->SetColorStyle(colour);
            if (CHUDLabel* count = GetRowLabel(found, 4)) {
                count->SetCaption(CountText(progress->doneCount, progress->totalCount));
                count->SetColorStyle(colour);
            }
            if (CHUDLabel* entry = GetRowLabel(found, 5)) {
                entry->SetCaption(platform::FormatWide(L"%d", progress->entryStep));
                entry->SetColorStyle(colour);
            }
        }
        if (CHUDButton* find = GetRowButton(found, 7)) ApplyFindRule(find, instanceId);
        if (CHUDButton* team = GetRowButton(found, 6)) ApplyTeamRule(team, instanceId);
    }
    // A new row was appended at the end, so the order and the medals are worked out again.
    SortAndMedals();
}

// Null if the row or cell does not exist or holds another kind of control; the same goes for the
// two lookups below. Callers rely on this instead of checking the column's type.
PanelDaylyAssistantStarLevel* DlgDaylyAssistant::GetStarPanel(int row) const {
    CHUDListViewItem* cell = m_ui.m_pLstv ? m_ui.m_pLstv->GetCell(row, 0) : nullptr;
    return cell ? dynamic_cast<PanelDaylyAssistantStarLevel*>(cell->GetControl()) : nullptr;
}

CHUDButton* DlgDaylyAssistant::GetRowButton(int row, int column) const {
    CHUDListViewItem* cell = m_ui.m_pLstv ? m_ui.m_pLstv->GetCell(row, column) : nullptr;
    return cell ? dynamic_cast<CHUDButton*>(cell->GetControl()) : nullptr;
}

CHUDLabel* DlgDaylyAssistant::GetRowLabel(int row, int column) const {
    CHUDListViewItem* cell = m_ui.m_pLstv ? m_ui.m_pLstv->GetCell(row, column) : nullptr;
    return cell ? dynamic_cast<CHUDLabel*>(cell->GetControl()) : nullptr;
}

// Matches the id against the join button's window data, which is the record id sent on enrolment,
// not the template id in column 3. Without the activity DAO the state counts as 0 and the button
// is disabled. Visibility is not touched.
void DlgDaylyAssistant::RefreshJoinButtons(std::int32_t activityId) {
    const bool s = g_pActivityDao && g_pActivityDao->GetActivityState(activityId) != 0;
    CHUDListView* view = m_ui.m_pLstv;
    if (!view) return;
    for (int row = 0; row < view->GetRowCount(); ++row) {
        CHUDListViewItem* kind = view->GetCell(row, 0);
        CHUDButton* join = GetRowButton(row, 7);
        if (!kind || kind->GetData() != kKindActivity || !join || join->GetWindowData() != activityId) continue;
        join->Enable(s ? 1 : 0);
        ApplyJoinTip(join, s);
    }
}

// Kind and id come from columns 0 and 3 of the selected row, looked up by its row key, and
// together they give the template. Without a selection or template the previous details stay.
void DlgDaylyAssistant::ShowDetails() {
    CHUDListView* view = m_ui.m_pLstv;
    CHUDListViewItem* selected = view ? view->GetSelectedRow() : nullptr;
    if (!selected) return;
    const int rowKey = selected->GetRowKey();
    CHUDListViewItem* kindCell = view->GetItem(rowKey, 0);
    CHUDListViewItem* idCell = view->GetItem(rowKey, 3);
    if (!kindCell || !idCell) return;
    const ActivityTemplate* t = FindActivity(idCell->GetData(), kindCell->GetData());
    if (!t) return;
    m_ui.m_pLblName->SetCaption(hints::Wide(t->name));
    m_ui.m_pLblLv->SetCaption(platform::FormatWide(L"%d", t->minLevel));
    m_ui.m_pLblTime->SetCaption(hints::Wide(t->timeText));
    m_ui.m_pRblNpc->Clear();
    m_ui.m_pRblNpc->AppendMarkup(MakeNpcMarkup(t->locationId));
    m_ui.m_pRblTip->Clear();
    // At most the first 4096 bytes of the description are shown; a shorter one passes whole.
    m_ui.m_pRblTip->AppendMarkup(RichMarkup_Open(1) + t->brief.substr(0, 4096) + RichMarkup_Close(1));
    m_ui.m_pRblReward->Clear();
    m_ui.m_pRblReward->AppendMarkup(MakeItemIconsMarkup(t));
    // Comes after the tip text has been replaced, so that the bar is reset for the new content.
    ResetGuideScrollBar(tipBar_, m_ui.m_pRblTip, 5);
}

// Leaves the scroll bar as it is; message 4 hides it separately.
void DlgDaylyAssistant::ClearDetails() {
    for (CHUDLabel* label : {m_ui.m_pLblName, m_ui.m_pLblLv, m_ui.m_pLblTime})
        if (label) label->SetCaption(CHUDString());
    for (RichDocument* doc : {m_ui.m_pRblNpc, m_ui.m_pRblTip, m_ui.m_pRblReward})
        if (doc) doc->Clear();
}

// Location 0 gives a plain text without a link. A location that is unknown, or whose first map
// cannot be found, gives an empty string. Otherwise the result is a link with the location's name,
// followed by the map name in brackets.
std::string DlgDaylyAssistant::MakeNpcMarkup(std::int32_t locationId) {
    std::string out;
    std::string element;
    if (locationId == 0) {
        RichMarkup_String(element, 0, hints::Utf8(GetHUDString("IDS_DLGGUIDEDAILY_SYSTEM_ISSUE")), 0xffffffff, 10000);
        return RichMarkup_Open(3) + element + RichMarkup_Close(3);
    }
    const LocationTemplate* location = g_pDataTemplate ? g_pDataTemplate->GetLocationTemplate(locationId) : nullptr;
    const MapTemplate* map =
        location && g_pDataTemplate && !location->maps.empty() ? g_pDataTemplate->GetMapTemplate(location->maps[0]) : nullptr;
    if (!location || !map) return out;
    // Looked up once, on the first call that gets this far, and kept from then on, so a later
    // change to the string table would not show here.
    static const std::string canPath = hints::Utf8(GetHUDString("IDS_DLGDAILYASSISTANT_NPC_HIT_CAN_PATH"));
    // The location id goes in as the link's value, which OnNpcLink receives on a click and passes
    // to GoToNpc.
    RichMarkup_Link(element, 0, location->name + canPath, "", 0xff8080ff, 10000, locationId);
    out = RichMarkup_Open(3) + element + RichMarkup_Close(2) + RichMarkup_Open(2);
    RichMarkup_String(element, 0, "(" + map->displayName + ")", 0xffffffff, 10000);
    return out + element + RichMarkup_Close(3);
}

// Lists four fixed lines and marks the one for the current step: step 2 turns the third line green
// and leaves the others white. Step 4 is accepted but matches no line, so all stay white; anything
// higher gives no tooltip.
RichTooltip* DlgDaylyAssistant::MakeEnterCountTooltip(std::uint32_t step) {
    if (step > 4) return nullptr;
    static const std::string lines[4] = {
        hints::Utf8(platform::FormatWide(GetHUDString("IDS_DLGDAILYASSISTANT_ENTER_NUM_TIPS_0"))),
        hints::Utf8(platform::FormatWide(GetHUDString("IDS_DLGDAILYASSISTANT_ENTER_NUM_TIPS_1"))),
        hints::Utf8(platform::FormatWide(GetHUDString("IDS_DLGDAILYASSISTANT_ENTER_NUM_TIPS_2"))),
        hints::Utf8(platform::FormatWide(GetHUDString("IDS_DLGDAILYASSISTANT_ENTER_NUM_TIPS_3"))),
    };
    std::string markup = RichMarkup_Open(1);
    for (std::uint32_t i = 0; i < 4; ++i) {
        std::string element;
        RichMarkup_String(element, 0, lines[i], i == step ? 0xff00ff00 : 0xffffffff, 10000);
        markup += RichMarkup_Open(2) + element + RichMarkup_Close(2);
    }
    markup += RichMarkup_Close(1);
    RichTooltip* tooltip = PooledObjectFactory_Instance()->NewRichTooltip();
    if (!tooltip) return nullptr;
    tooltip->Init(200);
    tooltip->SetStyle(CHUDRes_Instance().GetSplitStyle(1010));
    tooltip->SetContent(markup);
    return tooltip;
}

void DlgDaylyAssistant::OnSelected(CHUDEventArgs*) {
    ShowDetails();
}

// A value of -1 stands for no target and is ignored.
void DlgDaylyAssistant::OnNpcLink(GuiStringEvent* args) {
    if (args && args->value != -1) GoToNpc(args->value);
}

// Only hides the dialog; its subscriptions stay, so the lists go on being updated while it is
// closed.
void DlgDaylyAssistant::OnClose(CHUDEventArgs*) {
    Show(0);
}

void DlgDaylyAssistant::OnOption(CHUDEventArgs*) {
    SaveOptions();
}

// Both options count as on if the profile has no value. The variable is set to 1 again after a
// failed read, so the default holds whatever the call left in it. The results go to the check
// boxes, the tracker and the transport flag.
void DlgDaylyAssistant::LoadOptions() {
    int track = 1;
    int transport = 1;
    if (!g_ProfileCharacter.GetSetting("ActiveTrackVisible", track)) track = 1;
    if (!g_ProfileCharacter.GetSetting("InstanceTransportEnable", transport)) transport = 1;
    if (m_ui.m_pChkAct) m_ui.m_pChkAct->SetCheck(track != 0 ? 1 : 0);
    if (m_ui.m_pChkTransport) m_ui.m_pChkTransport->SetCheck(transport != 0 ? 1 : 0);
    if (g_pDlgActivityTrack) g_pDlgActivityTrack->SetTrackerEnabled(track != 0);
    InstanceTransportEnabled = transport != 0;
}

// A missing check box is stored as off. Both values are set before the single Save, then applied
// at once, so tracker and transport flag follow a click without reloading.
void DlgDaylyAssistant::SaveOptions() {
    const int track = m_ui.m_pChkAct && m_ui.m_pChkAct->GetCheck() ? 1 : 0;
    const int transport = m_ui.m_pChkTransport && m_ui.m_pChkTransport->GetCheck() ? 1 : 0;
    g_ProfileCharacter.SetSetting("ActiveTrackVisible", track);
    g_ProfileCharacter.SetSetting("InstanceTransportEnable", transport);
    g_ProfileCharacter.Save();
    if (g_pDlgActivityTrack) g_pDlgActivityTrack->SetTrackerEnabled(track != 0);
    InstanceTransportEnabled = transport != 0;
}

// The body is just the 32-bit record id. The outcome comes back as message 523, handled in
// OnMessage.
void DlgDaylyAssistant::SendEnroll(std::int32_t activityId) {
    MessageWriterHolder message = NewGameMessage(6, kMsgEnroll);
    if (!message) return;
    message->PutBits(static_cast<std::uint32_t>(activityId), 32);
    SendToServer(message, 0);
}

// Refused with an error while the player is in combat. The id is kept in pendingActivity_ because
// the box's callback does not get the button. A click while a box is open is ignored, so it cannot
// replace the id the player is being asked about.
void DlgDaylyAssistant::OnJoinNpc(CHUDEventArgs* args) {
    auto* button = args ? dynamic_cast<CHUDButton*>(args->sender) : nullptr;
    if (!button) return;
    const PlayerRecord* player = LocalPlayer();
    if (player && player->Attr(PlayerRecord::kCombatState) == 1) {
        PromptService_Instance().ShowErrorMessage(kErrorInCombat);
        return;
    }
    if (box_) return;
    pendingActivity_ = button->GetWindowData();
    box_ = TZorMessageBox_Confirm(this, &DlgDaylyAssistant::OnBoxOk, nullptr, CHUDString(),
                                  GetHUDString("IDS_DLGDAILYASSISTANT_HIT_JOIN_FMT"),
                                  CHUDInput_Instance().FindScreen(kWorldScreen));
    // Without this callback box_ would stay set after the box closes, and the check above would
    // block further questions.
    if (box_) box_->SetCloseCallback(this, &DlgDaylyAssistant::OnBoxClosed);
}

// The pending id is used once and then reset to 0.
void DlgDaylyAssistant::OnBoxOk(TZorMessageBox*) {
    SendEnroll(pendingActivity_);
    pendingActivity_ = 0;
}

void DlgDaylyAssistant::OnBoxClosed(TZorMessageBox*) {
    box_ = nullptr;
}

// Enrols at once, with neither the combat check nor the question of OnJoinNpc.
void DlgDaylyAssistant::OnJoinDirect(CHUDEventArgs* args) {
    if (auto* button = args ? dynamic_cast<CHUDButton*>(args->sender) : nullptr) SendEnroll(button->GetWindowData());
}

// The window data is the instance id set by AddInstanceRow; nothing happens while the queue dialog
// does not exist.
void DlgDaylyAssistant::OnTeam(CHUDEventArgs* args) {
    auto* button = args ? dynamic_cast<CHUDButton*>(args->sender) : nullptr;
    if (button && g_pDlgInstanceQueue) g_pDlgInstanceQueue->SignUp(button->GetWindowData());
}

void DlgDaylyAssistant::OnFind(CHUDEventArgs* args) {
    if (auto* button = args ? dynamic_cast<CHUDButton*>(args->sender) : nullptr) GoToNpc(button->GetWindowData());
}
