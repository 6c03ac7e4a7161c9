/*
 * Shows an NPC's talk page and sends the player's answer to the server as a text action. ShowTalk
 * picks the markup by the page's first node and BuildTalkDocument lays it out; on mission pages
 * the two buttons stay hidden until OnQuestMessage names the mission to accept or complete. Button
 * clicks end in SendTalkSelect, icon clicks in a stored reward choice that a later action carries.
 * sentMark_ links answering and hiding: when no answer was marked, OnHide sends "close" itself.
 * CloseTalk has to run before the next ShowTalk, since it is what empties the panel.
 */
#include "GuiInterfaces/npc/TalkGuiProxy.h"

#include <cstdlib>

#include "GuiInterfaces/guides/ReportGuideEvent.h"
#include "GuiInterfaces/combat/DlgTarget.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/EngineStringSet.h"
#include "GuiInterfaces/npc/MissionGuiProxy.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SlotObject.h"
#include "datalayer/AwardRecord.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGuideManage.h"
#include "datalayer/CMiscSpec.h"
#include "datalayer/CMissionManage.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemTemplate.h"
#include "datalayer/MissionTemplate.h"
#include "datalayer/PlayerMissionRecord.h"
#include "datalayer/PlayerRecord.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "game/hints/HintText.h"
#include "GuiInterfaces/maps/GoToNpc.h"
#include "game/npc/MissionDocuments.h"
#include "game/npc/MissionTextFields.h"
#include "game/npc/TalkPageFirstNode.h"
#include "game/richtext/GuiIconEvent.h"
#include "game/richtext/GuiStringEvent.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichIconElement.h"
#include "game/richtext/RichLinkElement.h"
#include "game/richtext/RichParagraph.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDScrollBar.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDStringTable.h"
#include "scene/ActionRules.h"
#include "services/text/FormatText.h"
#include "shell/ClientShellServices.h"
#include "shell/DataLayer.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

TalkGuiProxy* g_pTalkGuiProxy = nullptr;

namespace {

constexpr const char* kTalkGuiProxyFile = "TalkGuiProxy";
// This and kSlotType are compared with GetTypeID before a panel child is cast or placed, so they
// must equal the ids those window classes report.
constexpr int kPageDocumentType = 48;
constexpr int kSlotType = 49;
constexpr int kScrollStep = 10;
constexpr int kGuideTalkShown = 27;
constexpr int kGuideTalkChoice = 29;
constexpr int kTriggerPlainPage = 103;
constexpr int kTriggerMissionPage = 104;
constexpr int kTriggerMissionSummary = 105;
constexpr int kFixedLinkKindNpc = 1;
constexpr int kFixedLinkKindMission = 2;
// Counts a closing zero as well, so an action is cut to 511 characters.
constexpr std::size_t kActionBuffer = 512;

// Outlive the page: the mission the buttons accept or complete, and the chosen reward icon.
std::int32_t g_buttonMissionId = -1;
// Holds the icon's slot number, not the reward's index: the actions subtract kRewardIconFirst, so
// icon 13 is sent as itemid=2. -1 means that nothing is chosen.
int g_rewardChoice = -1;

using hints::Wide;

// Null stands both for a missing manager and for a mission without a record, so callers test one
// pointer. MissionOf follows the same pattern for templates.
const PlayerMissionRecord* MissionRecord(std::int32_t missionId) {
    return g_pMissionManage ? g_pMissionManage->GetMission(missionId) : nullptr;
}

const MissionTemplate* MissionOf(std::int32_t missionId) {
    return g_pDataTemplate ? g_pDataTemplate->GetMissionTemplate(missionId) : nullptr;
}

// Takes the target from g_pMiscSpec, whereas TargetFrameTarget asks the target dialog. Page titles
// and the plain page's guide use this one; the report of an answer and the guide positions use the
// other.
const WorldObjectRecord* SelectedTargetObject() {
    if (!g_pMiscSpec || !g_pServerObjectMgr) return nullptr;
    return g_pServerObjectMgr->GetWorldObject(g_pMiscSpec->GetSelectedTargetId());
}

std::uint64_t TargetFrameTarget() {
    return g_pDlgTarget ? g_pDlgTarget->GetTargetId() : 0;
}

} // namespace

TalkGuiProxy::TalkGuiProxy() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    // The newest dialog becomes the global instance. The destructor clears the pointer only if it
    // still names the dialog being destroyed, so a successor stays registered.
    g_pTalkGuiProxy = this;
    for (std::uint32_t id : {kMsgBuildingMission, kMsgQuestAccept, kMsgQuestComplete})
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &TalkGuiProxy::OnQuestMessage));
}

TalkGuiProxy::~TalkGuiProxy() {
    // The handlers hold this object, so they have to be removed before it is gone. The list must
    // match the one in the constructor.
    for (std::uint32_t id : {kMsgBuildingMission, kMsgQuestAccept, kMsgQuestComplete})
        DataLayer_Instance().Unsubscribe(id, this);
    if (g_pTalkGuiProxy == this) g_pTalkGuiProxy = nullptr;
}

int TalkGuiProxy::GetRewardChoice() {
    return g_rewardChoice;
}

std::int32_t TalkGuiProxy::GetButtonMissionId() {
    return g_buttonMissionId;
}

void TalkGuiProxy::ResetTalkChoices() {
    g_rewardChoice = -1;
    g_buttonMissionId = -1;
}

int TalkGuiProxy::OnInitDialog() {
    return LoadControls();
}

int TalkGuiProxy::LoadControls() {
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_BaseCtrl.pButtonHelp, "DlgNPCconverse_Button_Help", kTalkGuiProxyFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_BaseCtrl.pButtonClose, "DlgNPCconverse_Button_Close", kTalkGuiProxyFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_BaseCtrl.pButtonCancel, "DlgNPCconverse_Button_Right", kTalkGuiProxyFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_BaseCtrl.pButtonAccept, "DlgNPCconverse_Button_Left", kTalkGuiProxyFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDPanel, m_BaseCtrl.pDynamicPanel, "DlgNPCconverse_Panel", kTalkGuiProxyFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_BaseCtrl.pNpcLabel, "DlgNPCconverse_LblNPC_Title", kTalkGuiProxyFile);

    BindDialogHelp(m_BaseCtrl.pButtonHelp, this);
    m_BaseCtrl.pButtonClose->BindNativeEvent(this, HUDEvent::Click, &TalkGuiProxy::OnCloseClick);
    m_BaseCtrl.pButtonCancel->BindNativeEvent(this, HUDEvent::Click, &TalkGuiProxy::OnCloseClick);
    m_BaseCtrl.pButtonAccept->BindNativeEvent(this, HUDEvent::Click, &TalkGuiProxy::OnLeftClick);
    // Both buttons start hidden because their meaning depends on the page: ShowFarewellButton or
    // OnQuestMessage shows them together with a caption and an action.
    m_BaseCtrl.pButtonCancel->Show(0);
    m_BaseCtrl.pButtonAccept->Show(0);

    // The scroll bar is created in code and put against the panel's right edge at the panel's
    // height. This needs the panel to be bound already.
    m_BaseCtrl.m_pScrollBarV = new CHUDScrollBar(this, -1, HUD_RECT(0, 0, 16, 32), true);
    m_BaseCtrl.m_pScrollBarV->BindNativeEvent(this, HUDEvent::DragCursor, &TalkGuiProxy::OnScroll);
    CHUDPanel* panel = m_BaseCtrl.pDynamicPanel;
    m_BaseCtrl.m_pScrollBarV->SetPos(panel->GetPos().x + panel->GetSize().width, panel->GetPos().y);
    m_BaseCtrl.m_pScrollBarV->SetSize(m_BaseCtrl.m_pScrollBarV->GetSize().width, panel->GetSize().height);

    Show(0);
    UpdateScrollRange();
    return 1;
}

void TalkGuiProxy::Show(int flag) {
    CHUDDialog::Show(flag);
    // Showing and hiding both change what lies under a resting pointer, so the last move is
    // replayed after either.
    ReplayLastMouseMove();
}

void TalkGuiProxy::OnShow() {
    CHUDDialog::OnShow();
    // Paired with LeaveRule in OnHide; a new way of hiding has to pass through OnHide or the rule
    // stays entered.
    EnterRule(kRule);
}

void TalkGuiProxy::OnHide() {
    // A set mark means the server already has an answer for this page, and it is used up here.
    // Otherwise the dialog was hidden without one, and "close" tells the server that the talk has
    // ended.
    if (sentMark_)
        sentMark_ = 0;
    else
        SendTalkSelect("close");
    CHUDDialog::OnHide();
    LeaveRule(kRule);
}

void TalkGuiProxy::OnMouseWheel(CHUDMouseMsg& msg) {
    CHUDDialog::OnMouseWheel(msg);
    CHUDScrollBar* bar = m_BaseCtrl.m_pScrollBarV;
    if (!bar || !bar->IsVisible() || !m_BaseCtrl.pDynamicPanel) return;
    bar->SetPos(bar->GetPos() - msg.wheelDelta);
    // The offset is the negated bar position: at position 30 the content moves up by 30. It is
    // read back from the bar, so the page follows whatever position the bar accepted.
    m_BaseCtrl.pDynamicPanel->SetClientOffset(HUD_POSITION(0, -bar->GetPos()));
    msg.handledBy = this;
}

void TalkGuiProxy::CloseTalk() {
    currentMissionId_ = -1;
    if (m_BaseCtrl.pDynamicPanel) m_BaseCtrl.pDynamicPanel->RemoveAllChildren();
    // The document was a child of the panel just emptied. The null pointer keeps MarkRewardChoice
    // and the guide lookups from using it until the next page is built.
    page_ = nullptr;
    Show(0);
}

void TalkGuiProxy::ShowTalk(std::int32_t talkType, const std::string& text) {
    if (!m_BaseCtrl.pDynamicPanel) return;
    // The buttons of the previous page must not survive into this one. A plain page shows the
    // farewell button again below; a mission page waits for its quest message.
    if (m_BaseCtrl.pButtonCancel) m_BaseCtrl.pButtonCancel->Show(0);
    if (m_BaseCtrl.pButtonAccept) m_BaseCtrl.pButtonAccept->Show(0);
    currentMissionId_ = -1;
    std::string markup;
    std::int32_t pageId = -1;
    const TalkPageFirstNode node = ReadTalkPageFirstNode(text);
    // Three kinds of page: "questpage" and "questsummary" carry only a mission id, and their
    // markup is built from it on the client; any other text is itself the markup.
    if (node.hasId && node.name == "questpage") {
        pageId = node.id;
        // The page's loop-back (221) arrives after this returns and finds the current mission set.
        BuildNpcMissionPage(node.id, false, markup);
        if (g_pGuideManage) g_pGuideManage->TriggerGuide(kTriggerMissionPage, node.id, 0);
    } else if (node.hasId && node.name == "questsummary") {
        pageId = node.id;
        BuildNpcMissionPage(node.id, true, markup);
        const PlayerMissionRecord* record = MissionRecord(node.id);
        // The summary's guide runs only for a mission whose record is complete, while a questpage
        // triggers its guide regardless of state.
        if (record && record->state == PlayerMissionRecord::kComplete && g_pGuideManage)
            g_pGuideManage->TriggerGuide(kTriggerMissionSummary, node.id, 0);
    } else {
        markup = text;
        ShowFarewellButton();
        if (const WorldObjectRecord* object = SelectedTargetObject()) {
            const int objectId = static_cast<int>(object->IdLow());
            if (g_pGuideManage) g_pGuideManage->TriggerGuide(kTriggerPlainPage, objectId, 0);
            ReportGuideEvent(kGuideTalkShown, objectId);
        }
    }
    // Stays -1 for a plain page, so the reward search in OnQuestMessage then finds no mission from
    // this page.
    if (pageId != -1) currentMissionId_ = pageId;
    BuildTalkDocument(markup);
    if (m_BaseCtrl.pNpcLabel) {
        m_BaseCtrl.pNpcLabel->SetCaption(CHUDString());
        // Only talk type 0 is titled with the selected target's name; the other types keep the
        // empty caption set above.
        if (talkType == 0)
            if (const WorldObjectRecord* object = SelectedTargetObject())
                m_BaseCtrl.pNpcLabel->SetCaption(Wide(object->name));
    }
    Show(1);
}

void TalkGuiProxy::BuildTalkDocument(const std::string& markup) {
    CHUDPanel* panel = m_BaseCtrl.pDynamicPanel;
    page_ = new RichDocument(panel, -1, HUD_RECT(0, 0, panel->GetSize().width, panel->GetSize().height));
    page_->AppendMarkup(markup);
    // The document is first laid out at the panel's width, then made as tall as its content, so
    // that scrolling the panel can reach all of it.
    page_->SetSize(HUD_SIZE(panel->GetSize().width, page_->GetContentSize().height));
    page_->BindNativeEvent(this, RichLinkElement::kEventClick, &TalkGuiProxy::OnPageLink);
    page_->BindNativeEvent(this, RichIconElement::kEventClick, &TalkGuiProxy::OnIconClicked);

    int x = 0, y = 0, rowHeight = 0;
    // Slots line up from left to right, and the next document goes below their row and starts a
    // new one. Two slots of 32 by 32 followed by a document 50 high give slots at (0, 0) and (32,
    // 0), the document at y 32, and y 82 for what follows. The order of the children therefore
    // decides the layout.
    for (CHUDWindow* child : panel->GetChildren()) {
        if (child->GetTypeID() == kSlotType) {
            child->SetPos(HUD_POSITION(x, y));
            x += child->GetSize().width;
            rowHeight = child->GetSize().height;
        } else if (child->GetTypeID() == kPageDocumentType) {
            auto* document = static_cast<RichDocument*>(child);
            document->SetPos(HUD_POSITION(0, y + rowHeight));
            y += document->GetContentSize().height + rowHeight;
            x = 0;
            rowHeight = 0;
        }
    }
    UpdateScrollRange();
}

void TalkGuiProxy::UpdateScrollRange() {
    CHUDPanel* panel = m_BaseCtrl.pDynamicPanel;
    CHUDScrollBar* bar = m_BaseCtrl.m_pScrollBarV;
    if (!panel || !bar) return;
    int content = 0;
    for (CHUDWindow* child : panel->GetChildren())
        content += child->GetTypeID() == kPageDocumentType ? static_cast<RichDocument*>(child)->GetContentSize().height
                                                           : child->GetSize().height;
    const int pageHeight = panel->GetSize().height;
    // Has to be called after each change of the panel's children. It also returns to the top, so a
    // new page doesn't inherit the old scroll position. With 300 of content in a panel 200 high
    // the bar appears; with 200 it stays hidden.
    bar->SetRange(0, content, pageHeight, kScrollStep);
    bar->Show(pageHeight < content ? 1 : 0);
    bar->SetPos(0);
    panel->SetClientOffset(HUD_POSITION(0, 0));
}

void TalkGuiProxy::OnScroll(CHUDValueEventArgs* args) {
    if (args && m_BaseCtrl.pDynamicPanel) m_BaseCtrl.pDynamicPanel->SetClientOffset(HUD_POSITION(0, -args->value));
}

int TalkGuiProxy::OnQuestMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId == kMsgBuildingMission) return 0; // not handled here
    if (!reader || !m_BaseCtrl.pButtonAccept || !m_BaseCtrl.pButtonCancel) return 1;
    const auto missionId = static_cast<std::int32_t>(reader->TakeBits(32));
    // Checked before anything is stored or shown, so a cut message leaves the buttons and their
    // mission as they were.
    if (RefuseCutMessage(*reader, messageId, "TalkGuiProxy")) return 1;
    g_buttonMissionId = missionId;
    m_BaseCtrl.pButtonAccept->Show(1);
    m_BaseCtrl.pButtonCancel->Show(1);
    m_BaseCtrl.pButtonCancel->SetCaption(GetHUDString("IDS_DLG_MISSION_GIVEUP"));
    if (messageId == kMsgQuestAccept) {
        m_BaseCtrl.pButtonAccept->SetCaption(GetHUDString("IDS_DLG_MISSION_ACCEPT"));
        leftAction_ = LeftAction::kAccept;
        return 1;
    }
    m_BaseCtrl.pButtonAccept->SetCaption(GetHUDString("IDS_DLG_MISSION_COMPLETE"));
    leftAction_ = LeftAction::kComplete;
    // When exactly one optional award suits the player, it is chosen in advance. The search uses
    // the mission of the page on display, and the marking needs its document, so the page must
    // have been built before this message is handled.
    const int choice = FindRaceRewardChoice(currentMissionId_);
    if (choice != -1) {
        g_rewardChoice = choice;
        MarkRewardChoice(currentMissionId_, choice);
    }
    return 1;
}

void TalkGuiProxy::ShowFarewellButton() {
    if (m_BaseCtrl.pButtonCancel) {
        m_BaseCtrl.pButtonCancel->Show(1);
        m_BaseCtrl.pButtonCancel->SetCaption(GetHUDString("IDS_DLG_MISSION_CONGE"));
    }
    // Used for plain pages. The left button stays hidden here, but its action is reset so that it
    // no longer accepts or completes an earlier mission.
    leftAction_ = LeftAction::kClose;
}

// Returns the icon number of the only optional award the player can use, or -1 when none or more
// than one qualifies. If just the award at index 2 fits, the result is kRewardIconFirst + 2, which
// is 13.
int TalkGuiProxy::FindRaceRewardChoice(std::int32_t missionId) const {
    const MissionTemplate* mission = MissionOf(missionId);
    const PlayerRecord* player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    if (!mission || !player) return -1;
    const int race = player->Attr(PlayerRecord::kProfession);
    int found = -1, counted = 0;
    for (int i = 0; i < MissionTemplate::kAwardItemCount; ++i) {
        const std::int32_t awardId = mission->OptionalAwardId(i);
        if (awardId == 0) continue;
        const AwardRecord* award = g_pDataTemplate->GetAwardItemTemplate(awardId);
        const ItemTemplate* item = award ? g_pDataTemplate->GetItemTemplate(award->itemTemplateId) : nullptr;
        if (!item) continue;
        // A mask of exactly 1 admits everyone; otherwise the bit at the player's value decides.
        // With race 3, mask 8 fits (8 >> 3 is 1) and mask 4 does not. The range test keeps the
        // shift defined.
        const bool usable = item->raceMask == 1 || (race >= 0 && race < 31 && (item->raceMask >> race) & 1);
        if (!usable) continue;
        // A second usable award makes the choice the player's, so the search stops without a
        // suggestion.
        if (++counted == 2) return -1;
        found = kRewardIconFirst + i;
    }
    return found;
}

void TalkGuiProxy::MarkRewardChoice(std::int32_t missionId, int choice) {
    if (choice == -1 || !page_) return;
    const PlayerMissionRecord* record = MissionRecord(missionId);
    const MissionTemplate* mission = MissionOf(missionId);
    if (!record || record->state != PlayerMissionRecord::kComplete || !mission) return;
    int optional = 0;
    for (int i = 0; i < MissionTemplate::kAwardItemCount; ++i) optional += mission->OptionalAwardId(i) != 0 ? 1 : 0;
    // With a single optional award there is nothing to tell apart, so no marker is drawn.
    if (optional <= 1) return;
    for (RichParagraph* paragraph : page_->GetParagraphs())
        for (RichElement* element : paragraph->GetElements()) {
            if (element->GetTypeId() != RichElement::kIcon) continue;
            auto* icon = static_cast<RichIconElement*>(element);
            HUDSlot* slot = icon->GetSlot();
            SlotObject* object = slot ? slot->GetObject() : nullptr;
            CHUDSprite* marker = object ? object->GetEffectSprite() : nullptr;
            // Every icon that has a marker is visited, not just the chosen one, so the marker of
            // an earlier choice goes out.
            if (marker) marker->Show(slot->GetID() == choice ? 1 : 0);
        }
}

void TalkGuiProxy::OnIconClicked(GuiIconEvent* args) {
    if (!args) return;
    // Only the optional award icons (11..16) stand for a reward that can be chosen; a fixed award's
    // icon would be sent as a negative reward index.
    if (args->first < kRewardIconFirst || args->first > kRewardIconLast) return;
    g_rewardChoice = args->first;
    // The choice is stored for each accepted click, but the markers change only when the second
    // value is 1.
    if (args->second == 1) MarkRewardChoice(g_buttonMissionId, g_rewardChoice);
}

void TalkGuiProxy::OnPageLink(GuiStringEvent* args) {
    if (!args) return;
    // The mission dialog takes all links while it exists. The handling below is the fallback: kind
    // 1 walks to the NPC whose id is the text, kind 2 is ignored, and the rest go to the server as
    // actions.
    if (g_pMissionGuiProxy) {
        g_pMissionGuiProxy->OnLinkClicked(args->text, args->value);
        return;
    }
    if (args->value == kFixedLinkKindNpc)
        GoToNpc(std::atoi(args->text.c_str()));
    else if (args->value != kFixedLinkKindMission)
        OnLinkActivated(args->text);
}

void TalkGuiProxy::SendTalkSelect(const std::string& action) {
    MessageWriterHolder message = NewGameMessage(6, kMsgTalkSelect);
    // If no message could be created, nothing is sent, but the guide report below is still made.
    if (message) {
        EngineStringSet strings;
        strings.Put(message.Get(), action);
        SendToServer(message, 0);
    }
    const std::uint64_t target = TargetFrameTarget();
    const WorldObjectRecord* object =
        target && g_pServerObjectMgr ? g_pServerObjectMgr->GetWorldObject(target) : nullptr;
    if (object)
        ReportGuideEvent(kGuideTalkChoice, static_cast<int>(object->IdLow()), action.c_str());
}

void TalkGuiProxy::OnCloseClick(CHUDEventArgs*) {
    // Nothing is hidden here. The mark lasts until the dialog is hidden, and OnHide then doesn't
    // send "close" a second time.
    sentMark_ = 1;
    SendTalkSelect("close");
}

void TalkGuiProxy::OnLeftClick(CHUDEventArgs* args) {
    switch (leftAction_) {
    case LeftAction::kAccept:
        OnAcceptClick();
        break;
    case LeftAction::kComplete:
        OnCompleteClick();
        break;
    case LeftAction::kClose:
        OnCloseClick(args);
        break;
    }
}

void TalkGuiProxy::OnAcceptClick() {
    std::string action;
    FormatTextA(action, "quest-accept?id=%d", g_buttonMissionId);
    action = action.substr(0, kActionBuffer - 1);
    SendTalkSelect(action);
    // The page has been answered, so hiding it later must not add a "close".
    sentMark_ = 1;
}

void TalkGuiProxy::OnCompleteClick() {
    std::string action;
    // An optional award has to be picked first. The error leaves the page open and sentMark_
    // unset, so the player can still choose, or close the talk and have that reported.
    if (HasOptionalAwards(g_buttonMissionId)) {
        if (g_rewardChoice == -1) {
            PromptService_Instance().ShowErrorMessage(kErrorNoRewardChosen);
            return;
        }
        FormatTextA(action, "quest-complete?id=%d&itemid=%d", g_buttonMissionId, g_rewardChoice - kRewardIconFirst);
    } else if (g_rewardChoice == -1) {
        FormatTextA(action, "quest-complete?id=%d", g_buttonMissionId);
    } else {
        FormatTextA(action, "quest-complete?id=%d&itemid=%d", g_buttonMissionId, g_rewardChoice - kRewardIconFirst);
    }
    SendTalkSelect(action.substr(0, kActionBuffer - 1));
    sentMark_ = 1;
    // The choice outlives the page, so it is cleared once used; otherwise the next mission's
    // action would carry this one's reward.
    g_rewardChoice = -1;
}

void TalkGuiProxy::OnLinkActivated(const std::string& actionText) {
    if (g_rewardChoice == -1) {
        SendTalkSelect(actionText);
    } else {
        std::string action;
        // Appends the choice to the link's own action: "quest-complete?id=5" with icon 12 becomes
        // "quest-complete?id=5&itemid=1".
        FormatTextA(action, "%s%s%d", actionText.c_str(), "&itemid=", g_rewardChoice - kRewardIconFirst);
        SendTalkSelect(action);
    }
    sentMark_ = 1;
    g_rewardChoice = -1;
}

// The target has the form name&npc&number. "a&120&3" asks for NPC template 120 and gives number 3;
// with a further '&', as in "a&120&3&4", number is 0. True only while a page is visible and the
// targeted NPC has that template. The name is not checked here.
bool TalkGuiProxy::GuideTargetMatches(const std::string& target, int& number) const {
    if (!IsVisible() || !page_) return false;
    const std::size_t first = target.find('&');
    if (first == std::string::npos) return false;
    const std::size_t second = target.find('&', first + 1);
    if (second == std::string::npos) return false;
    const int npcId = std::atoi(target.substr(first + 1, second - first - 1).c_str());
    const std::string rest = target.substr(second + 1);
    number = rest.find('&') != std::string::npos ? 0 : std::atoi(rest.c_str());
    const std::uint64_t targetId = TargetFrameTarget();
    const WorldObjectRecord* npc = targetId && g_pServerObjectMgr ? g_pServerObjectMgr->GetNpcObject(targetId) : nullptr;
    return npc && npc->templateId == npcId;
}

HUD_POSITION TalkGuiProxy::GetGuideLinkPos(const std::string& target) const {
    int number = 0;
    if (!GuideTargetMatches(target, number) || page_->GetParagraphs().empty()) return GuideLabelOffscreenPoint;
    struct Match {
        int number;
    } match{number};
    // Finds a link whose id reads as the wanted number; atoi gives 0 for an id that doesn't begin
    // with a number. The lambda captures nothing, so the number travels through the user pointer.
    RichElement* link = page_->FindElement(
        [](RichElement* e, void* user) {
            return e->GetTypeId() == RichElement::kLink &&
                           std::atoi(static_cast<RichLinkElement*>(e)->GetId().c_str()) ==
                               static_cast<Match*>(user)->number
                       ? 1
                       : 0;
        },
        &match);
    if (!link) return GuideLabelOffscreenPoint;
    // Adds up the nested positions: element in the page, panel in the dialog, dialog on the
    // screen.
    return page_->GetElementPos(link) + m_BaseCtrl.pDynamicPanel->GetPos() + GetPos();
}

HUD_POSITION TalkGuiProxy::GetGuideIconPos(const std::string& target) const {
    int number = 0;
    if (!GuideTargetMatches(target, number)) return GuideLabelOffscreenPoint;
    struct Match {
        int number;
    } match{number};
    RichElement* icon = page_->FindElement(
        [](RichElement* e, void* user) {
            return e->GetTypeId() == RichElement::kIcon &&
                           static_cast<RichIconElement*>(e)->GetItemId() == static_cast<Match*>(user)->number
                       ? 1
                       : 0;
        },
        &match);
    if (!icon) return GuideLabelOffscreenPoint;
    HUD_POSITION pos = page_->GetElementPos(icon) + m_BaseCtrl.pDynamicPanel->GetPos() + GetPos();
    // An icon is pointed at in the middle of its width, a link at its own position.
    pos.x += icon->GetSize().width / 2;
    return pos;
}
