/*
 * Builds a two-level tree of catalogues and topics once at layout load, and shows one topic's text
 * at a time. A click in the tree goes through OnItemSelected to ShowHelp; code that wants a topic
 * calls SelectHelp, which shows the text and then moves the tree to match. Both paths record the
 * topic in shownId_, which SelectHelp uses to skip a topic already on display. Logout clears the
 * page but keeps the tree.
 */
#include "GuiInterfaces/guides/PnlHelp.h"

#include <cstdlib>

#include "GuiInterfaces/common/DialogControl.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/HelpTopic.h"
#include "hudlib/HelpCatalogFile.h"
#include "game/guides/GuidePageScroll.h"
#include "game/hints/HintText.h"
#include "GuiInterfaces/maps/GoToNpc.h"
#include "game/richtext/GuiStringEvent.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichLinkElement.h"
#include "game/richtext/RichMarkup.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDTree.h"
#include "hudlib/HUDTreeItem.h"
#include "shell/DataLayer.h"
#include "shell/ReadEngineFileToString.h"

namespace {
constexpr const char* kPnlHelpLogFile = "PnlHelp";
constexpr int kScrollWidth = 20;
constexpr int kScrollStep = 10;
} // namespace

PnlHelp::PnlHelp(CHUDWindow* parent) : CHUDPanel(parent) {
    DataLayer_Instance().Subscribe(kMsgPlayerLogout, NewDataLayerMessageHandler(this, &PnlHelp::OnMessage));
}

PnlHelp::~PnlHelp() {
    DataLayer_Instance().Unsubscribe(kMsgPlayerLogout, this);
}

bool PnlHelp::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblTitle, "DlgGuide_Help_LblTitle", kPnlHelpLogFile);
    ZOR_BIND_PANEL_CONTROL(RichDocument, m_ui.m_pRichInfo, "DlgGuide_Help_RblInfo", kPnlHelpLogFile);
    m_ui.m_pRichInfo->BindNativeEvent(this, RichLinkElement::kEventClick, &PnlHelp::OnLink);
    ZOR_BIND_PANEL_CONTROL(CHUDTree, m_ui.m_pTreeCtlg, "DlgGuide_Help_Tree", kPnlHelpLogFile);
    m_ui.m_pTreeCtlg->BindNativeEvent(this, HUDEvent::SelectedItem, &PnlHelp::OnItemSelected);
    scrollBar_ = AttachGuideScrollBar(this, m_ui.m_pRichInfo, kScrollWidth);
    BuildTree();
    return true;
}

// Catalogues come from the tree file and topics from the data template, joined by catalogId.
// Without the template the catalogues are still inserted, but empty.
void PnlHelp::BuildTree() {
    const std::vector<HelpCatalog> catalogs = ReadHelpCatalogs(ReadEngineFileToString(kTreeFile));
    int position = 0;
    for (const HelpCatalog& catalog : catalogs) {
        CHUDTreeItem* item = m_ui.m_pTreeCtlg->InsertItem(hints::Wide(catalog.name), position++);
        if (!item || !g_pDataTemplate) continue;
        int child = 0;
        for (const HelpTopic* topic : g_pDataTemplate->GetHelpTopicList()) {
            if (!topic || topic->catalogId != catalog.id) continue;
            // A topic the tree cannot take is left out of the tree; SelectHelp still shows its text.
            CHUDTreeItem* leaf = m_ui.m_pTreeCtlg->InsertChildItem(item, hints::Wide(topic->caption), child);
            if (!leaf) continue;
            leaf->SetData(topic->id);
            // Counts only topics the tree accepted, so positions have no gaps: if the second of
            // three fails, the third is inserted at 1.
            ++child;
        }
    }
}

CHUDTreeItem* PnlHelp::FindTopicItem(std::int32_t helpId) const {
    if (!m_ui.m_pTreeCtlg) return nullptr;
    for (int i = 0; i < m_ui.m_pTreeCtlg->GetItemCount(); ++i) {
        CHUDTreeItem* catalog = m_ui.m_pTreeCtlg->GetItem(i);
        if (!catalog) continue;
        for (CHUDTreeItem* topic : catalog->GetChildren())
            if (topic && topic->GetData() == helpId) return topic;
    }
    return nullptr;
}

void PnlHelp::SelectHelp(std::int32_t helpId) {
    if (helpId == shownId_) return;
    ShowHelp(helpId);
    CHUDTreeItem* item = FindTopicItem(helpId);
    // The text is already shown by now; a topic outside the tree just leaves the tree selection as
    // it was.
    if (!item || !item->GetParentTreeItem()) return;
    // The catalogue is opened and the tree laid out before the item is selected, so the item has
    // its place by then.
    item->GetParentTreeItem()->ExpandAll();
    m_ui.m_pTreeCtlg->Layout();
    m_ui.m_pTreeCtlg->SelectItem(item);
}

void PnlHelp::ShowHelp(std::int32_t helpId) {
    if (CHUDTreeItem* item = FindTopicItem(helpId); item && m_ui.m_pLblTitle)
        m_ui.m_pLblTitle->SetCaption(item->GetText());
    // Recorded even if there is no text for the id, in which case the pane is left empty. A topic
    // the tree does not list keeps the previous title.
    shownId_ = helpId;
    if (!m_ui.m_pRichInfo) return;
    m_ui.m_pRichInfo->Clear();
    if (const char* text = g_pDataTemplate ? g_pDataTemplate->GetHelpText(helpId) : nullptr)
        m_ui.m_pRichInfo->AppendMarkup(RichMarkup_Open(1) + text + RichMarkup_Close(1));
    ResetGuideScrollBar(scrollBar_, m_ui.m_pRichInfo, kScrollStep);
}

void PnlHelp::OnItemSelected(CHUDEventArgs*) {
    CHUDTreeItem* item = m_ui.m_pTreeCtlg ? m_ui.m_pTreeCtlg->GetSelectedItem() : nullptr;
    // BuildTree sets data on topics only; an item with data 0 is ignored, so the text on display
    // stays.
    if (item && item->GetData() != 0) ShowHelp(item->GetData());
}

// Reads the link text as a decimal NPC id, as in "120" for 120; text without a leading number
// gives 0.
void PnlHelp::OnLink(GuiStringEvent* args) {
    if (args) GoToNpc(static_cast<std::int32_t>(std::strtol(args->text.c_str(), nullptr, 10)));
}

int PnlHelp::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId != kMsgPlayerLogout) return 0;
    if (m_ui.m_pTreeCtlg) m_ui.m_pTreeCtlg->CollapseAll();
    if (m_ui.m_pLblTitle) m_ui.m_pLblTitle->SetCaption(CHUDString());
    if (m_ui.m_pRichInfo) m_ui.m_pRichInfo->Clear();
    ResetGuideScrollBar(scrollBar_, m_ui.m_pRichInfo, kScrollStep);
    // Without this reset, SelectHelp would take the last topic as still shown and return early,
    // leaving the cleared page blank.
    shownId_ = 0;
    return 1;
}

void PnlHelp::OnMouseWheel(CHUDMouseMsg& msg) {
    CHUDPanel::OnMouseWheel(msg);
    // The base class has handled the wheel already; this passes it on to the topic text and its
    // bar.
    if (WheelGuideLabel(scrollBar_, m_ui.m_pRichInfo, msg)) return;
}
