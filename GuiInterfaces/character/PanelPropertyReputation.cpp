/*
 * Fills a tree with one labelled progress bar per reputation template, sorted into groups, and
 * keeps the bars in step with the player's reputation values. The rows are built once the layout
 * has loaded and its three controls are bound. After that, a renown message makes Refresh read the
 * values from g_pRequtationSpec and write them to the bars. The hover handlers only swap a bar's
 * caption between the level name and the numeric progress. Rows, refresh and hover share rows_,
 * which pairs each row control with its template.
 */
#include "GuiInterfaces/character/PanelPropertyReputation.h"

#include <algorithm>
#include <map>
#include <string>

#include "GuiInterfaces/common/DialogControl.h"
#include "datalayer/CReputationSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "engine/LTMessage.h"
#include "game/common/utlFormat.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDLabelProgressBar.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTreeView.h"
#include "hudlib/HUDTreeViewItem.h"
#include "hudlib/HUDTreeViewWindow.h"
#include "platform/Encoding.h"
#include "services/text/FormatText.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"

PanelPropertyReputation* g_pPanelPropertyReputation = nullptr;

namespace {
constexpr const char* kPanelPropertyReputationLogFile = "GuiInterfaces\\PanelPropertyReputation";
constexpr std::uint32_t kPanelPropertyReputationMessages[] = {kMsgCharRenown, kMsgPlayerLogout};
constexpr int kFirstRowId = 100;

// Gives null for a null template, a missing g_pRequtationSpec or a reputation without a value.
// Callers then leave the bar as it is.
const ReputationValue* ValueOf(const ReputationTemplate* t) {
    return t && g_pRequtationSpec ? g_pRequtationSpec->GetReputation(t->id) : nullptr;
}

// The range [lo, hi] of the level a value is at.
struct Range {
    std::int32_t lo = 0;
    std::int32_t hi = 0;
};

// Level 0 starts at 0, and a higher level starts at the threshold of the level below it. With
// thresholds 100 and 300, a value of 150 that is at level 1 gives lo 100 and hi 300.
Range LevelRangeOf(const ReputationTemplate& t, std::int32_t value) {
    const int level = GetReputationLevel(&t, value);
    return {level == 0 ? 0 : t.Threshold(level - 1), t.Threshold(level)};
}
} // namespace

PanelPropertyReputation::PanelPropertyReputation(CHUDWindow* parent) : CHUDPanel(parent) {
    g_pPanelPropertyReputation = this;
    for (std::uint32_t id : kPanelPropertyReputationMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PanelPropertyReputation::OnMessage));
}

PanelPropertyReputation::~PanelPropertyReputation() {
    for (std::uint32_t id : kPanelPropertyReputationMessages) DataLayer_Instance().Unsubscribe(id, this);
    // Cleared only while it still points here, so a panel created before this one is destroyed
    // keeps its own pointer.
    if (g_pPanelPropertyReputation == this) g_pPanelPropertyReputation = nullptr;
}

bool PanelPropertyReputation::OnLayoutLoaded() {
    // Without its controls the page stays empty but loads.
    m_pTvRenow = BindPanelControl<CHUDTreeView>(this, "DlgProperty_PanelReputation_Trev", "m_pTvRenow", kPanelPropertyReputationLogFile, __LINE__);
    if (!m_pTvRenow) return true;
    m_pLblBlank = BindPanelControl<CHUDLabel>(this, "DlgProperty_PanelReputation_Lbl", "m_pLblBlank", kPanelPropertyReputationLogFile, __LINE__);
    if (!m_pLblBlank) return true;
    m_pPrgbarBlank =
        BindPanelControl<CHUDProgressBar>(this, "DlgProperty_PanelReputation_Pbr", "m_pPrgbarBlank", kPanelPropertyReputationLogFile, __LINE__);
    if (!m_pPrgbarBlank) return true;
    // Reached only with all three controls bound, because BuildTree uses them without null checks.
    BuildTree();
    return true;
}

void PanelPropertyReputation::BuildTree() {
    if (!g_pDataTemplate) return;
    // Left open by the data: ascending group id, then ascending order number.
    std::map<std::int32_t, std::map<std::int32_t, const ReputationTemplate*>> groups;
    // The nested maps do the sorting. Two templates with the same group and order share one entry,
    // so the later one replaces the earlier and gets the only row. The stored pointers also end up
    // in rows_, so the templates must outlive the panel's rows.
    for (const ReputationTemplate& t : g_pDataTemplate->GetReputationTemplateList()) groups[t.group][t.order] = &t;

    const HUD_SIZE labelSize = m_pLblBlank->GetSize();
    const HUD_SIZE barSize = m_pPrgbarBlank->GetSize();
    // Wide enough for label and bar side by side and as high as the taller one: a 120x20 label and
    // a 200x16 bar give 320x20.
    const HUD_RECT rowRect(0, 0, labelSize.width + barSize.width, std::max(labelSize.height, barSize.height));
    CHUDWindow* client = m_pTvRenow->GetTreeWindow();
    int nextId = kFirstRowId;
    int groupPosition = 0;
    for (const auto& group : groups) {
        // Captions and rows draw ids from the same counter. A first group with two rows takes 100
        // for its caption and 101 and 102 for the rows, and the next caption gets 103.
        auto* caption = new CHUDLabel(client, nextId++, rowRect);
        const std::string key = "IDS_DLG_PROPERTY_REPUTATION_GROUPNAME_" + std::to_string(group.first);
        caption->SetCaption(GetHUDString(key.c_str()));
        CHUDTreeViewItem* groupItem = m_pTvRenow->InsertItem(caption, groupPosition++);
        if (!groupItem) continue;
        int childPosition = 0;
        for (const auto& entry : group.second) {
            const ReputationTemplate* t = entry.second;
            auto* row = new CHUDLabelProgressBar(client, nextId++, rowRect);
            rows_.push_back({row, t});
            row->SetLabelSize(labelSize);
            row->SetBarSize(barSize);
            row->Layout();
            row->SetText(platform::Utf8ToWide(t->name));
            if (!t->description.empty()) row->SetTips(platform::Utf8ToWide(t->description));
            row->BindNativeEvent(this, HUDEvent::MouseEnter, &PanelPropertyReputation::OnRowEnter);
            row->BindNativeEvent(this, HUDEvent::MouseLeave, &PanelPropertyReputation::OnRowLeave);
            row->GetBar()->SetSplitStyle(m_pPrgbarBlank->GetSplitStyle());
            row->GetBar()->SetProgressStyle(m_pPrgbarBlank->GetProgressStyle());
            row->GetBar()->SetProgress(0); // empty until the server sends a value
            m_pTvRenow->InsertChildItem(groupItem, row, childPosition++);
        }
    }
}

const PanelPropertyReputation::Row* PanelPropertyReputation::FindRow(const CHUDWindow* window) const {
    for (const Row& row : rows_)
        if (row.control == window) return &row;
    return nullptr;
}

CHUDLabelProgressBar* PanelPropertyReputation::GetRow(std::int32_t reputationId) const {
    for (const Row& row : rows_)
        if (row.reputation->id == reputationId) return row.control;
    return nullptr;
}

void PanelPropertyReputation::ExpandAll() {
    if (m_pTvRenow) m_pTvRenow->ExpandAll();
}

void PanelPropertyReputation::Refresh() {
    for (const Row& row : rows_) {
        const ReputationValue* have = ValueOf(row.reputation);
        if (!have) continue;
        const Range s = LevelRangeOf(*row.reputation, have->value);
        // Range and progress are both shifted by s.lo, so the bar shows progress within the
        // current level only. Value 150 in the range 100 to 300 becomes 50 of 200.
        row.control->GetBar()->SetProgressRange(0, s.hi - s.lo, 1);
        row.control->GetBar()->SetProgress(have->value - s.lo);
        row.control->GetBar()->SetCaption(GetReputationLevelName(row.reputation, have->value));
    }
    // Done once per request: later refreshes leave alone the groups the player has folded, until
    // the flag is set again.
    if (expandPending_) {
        ExpandAll();
        expandPending_ = false;
    }
}

// Null args look up a null window, which matches no row, so nothing happens. Otherwise the caption
// shows the same shifted numbers as the bar, such as 50 and 200. A Refresh during the hover puts
// the level name back.
void PanelPropertyReputation::OnRowEnter(CHUDEventArgs* args) {
    const Row* row = FindRow(args ? args->sender : nullptr);
    const ReputationValue* have = row ? ValueOf(row->reputation) : nullptr;
    if (!have) return;
    const Range s = LevelRangeOf(*row->reputation, have->value);
    CHUDString text;
    row->control->GetBar()->SetCaption(
        FormatTextW(text, GetHUDString("IDS_NUM_DIV_NUM"), have->value - s.lo, s.hi - s.lo));
}

void PanelPropertyReputation::OnRowLeave(CHUDEventArgs* args) {
    const Row* row = FindRow(args ? args->sender : nullptr);
    const ReputationValue* have = row ? ValueOf(row->reputation) : nullptr;
    if (!have) return;
    row->control->GetBar()->SetCaption(GetReputationLevelName(row->reputation, have->value));
}

int PanelPropertyReputation::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    switch (messageId) {
        case kMsgCharRenown:
            // The reader is ignored, so g_pRequtationSpec must already hold the new values when
            // this message arrives.
            Refresh();
            return 1;
        case kMsgPlayerLogout:
            // Only noted here; the tree is expanded by the next Refresh, which the next renown
            // message triggers.
            expandPending_ = true;
            return 1;
        default:
            return 0;
    }
}
