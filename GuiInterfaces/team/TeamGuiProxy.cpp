/*
 * Keeps one frame per teammate in step with the team data. Data layer messages enter through
 * OnMessage: a team update rebuilds all frames from g_pTeamManage's list, while field, buff and
 * online messages refresh frames in place. A frame belongs to the member whose id is in memberId,
 * with 0 for an empty frame, and most updates find their frame through that id. The last chat line
 * of each sender is kept in chats_, so a rebuild can bring its bubble back for the time left.
 * Mouse clicks store the frame in menuFrame_, and the menu commands act on that frame.
 */
#include "GuiInterfaces/team/TeamGuiProxy.h"

#include <algorithm>

#include "GuiInterfaces/character/DlgCharHead.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "GuiInterfaces/maps/DlgMiniMap.h"
#include "GuiInterfaces/players/DlgPlayerView.h"
#include "game/slots/BuffSlotObject.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SlotObjectFactory.h"
#include "GuiInterfaces/team/DlgTeamPop.h"
#include "GuiInterfaces/team/TeamMemberNamePanel.h"
#include "datalayer/BuffInstance.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CTeamManage.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "datalayer/ReadChatMessage.h"
#include "datalayer/SpellEffectTemplate.h"
#include "datalayer/TeamMemberRecord.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "game/common/CreatePanelFromLayout.h"
#include "game/common/SharedChecks.h"
#include "game/common/SharedRequests.h"
#include "game/common/utlFormat.h"
#include "game/hints/TeamHints.h"
#include "game/richtext/RichTooltip.h"
#include "game/team/IsTeammateNear.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "scene/ActionRules.h"
#include "scene/WorldObjectMgr.h"
#include "services/system/ShellHelpers.h"
#include "services/text/FormatText.h"
#include "services/text/TextConversion.h"
#include "shell/ClientShellServices.h"
#include "shell/DataLayer.h"
#include "shell/DataLayerMessageHandler.h"
#include "shell/GameMessageIds.h"
#include "shell/MainWindow.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"
#include "shell/RefuseCutMessage.h"

// Set by the constructor and cleared by the destructor, so it is null while no instance exists.
TeamGuiProxy* g_pTeamGuiProxy = nullptr;

namespace {

constexpr const char* kTeamGuiProxyFile = "TeamGuiProxy";
// Slot property that UpdateBuffs sets to true when it places a buff and EmptySlots sets back to
// false.
constexpr const char* kSlotInUse = "SLOT_IN_USED";

constexpr std::uint32_t kMsgMemberField = 151;      // INLMSG_TEAM_MBR_FIELD_UPDATE
constexpr std::uint32_t kMsgMemberBuffs = 152;      // INLMSG_S2C_TEAM_BUFF_UPDATE
constexpr std::uint32_t kMsgTeamUpdate = 153;       // INLMSG_S2C_TEAM_UPDATE
constexpr std::uint32_t kMsgTeamFull = 154;         // INLMSG_TEAM_FULL
constexpr std::uint32_t kMsgFullChat = 300;         // INLMSG_FULL_CHAT_MSG
constexpr std::uint32_t kMsgMemberPos = 725;        // INLMSG_NOTIFY_TEAMMATE_POS
constexpr std::uint32_t kMsgMemberOnline = 726;     // INLMSG_NOTIFY_TEAMMATE_OL_STATE
constexpr std::uint32_t kMsgTeleportToMember = 629; // INLMSG_BEE_TRANS_TEAM
// The constructor and destructor both walk this table, so an id added here is subscribed and
// unsubscribed together. An id also needs a case in OnMessage, or it falls to the default and
// returns 0. The teleport id is absent because it is only sent.
constexpr std::uint32_t kSubscribedIds[] = {kMsgMemberField, kMsgMemberBuffs, kMsgTeamUpdate, kMsgFullChat,
                                            kMsgTeamFull,    kMsgMemberPos,   kMsgMemberOnline, kMsgPlayerLogout};

constexpr int kFarColorStyle = 1306;
constexpr int kNearSplitStyle = 100063;
constexpr int kFarSplitStyle = 100162;
constexpr std::uint32_t kNoTint = 0xFFFFFF;

// Society actions the leader menu asks for.
constexpr std::int32_t kActionKickOut = 7;
constexpr std::int32_t kActionHandOver = 8;
constexpr std::int32_t kActionFriend = 257;
constexpr std::int32_t kActionBlacklist = 259;
constexpr std::int32_t kActionFollow = 1617;

constexpr std::uint32_t kInstanceMapPart = 1000; // map parts above it are instances

// The last six digits of a map code are the map part and the millions are the server line. Code
// 3001005 has part 1005 and counts as an instance, 3000007 has part 7 and does not, and a part of
// exactly 1000 does not either.
bool InInstance(std::uint32_t mapCode) {
    return mapCode % 1000000 > kInstanceMapPart;
}

const PlayerRecord* LocalRecord() {
    return g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
}

// The format must hold one %d, which takes the frame number. __LINE__ is the line of this helper
// for every caller, so the member text is what tells one control from another.
CHUDWindow* BindNumbered(CHUDWindow* owner, const char* format, int frame, const char* member) {
    return BindDialogControl<CHUDWindow>(owner, platform::FormatNarrow(format, frame).c_str(), member, kTeamGuiProxyFile,
                                         __LINE__);
}

template <class T>
T* BindAs(CHUDWindow* owner, const std::string& name, const char* member) {
    return BindDialogControl<T>(owner, name.c_str(), member, kTeamGuiProxyFile, __LINE__);
}

void SetTooltip(CHUDWindow* window, RichTooltip* tip) {
    if (window) window->SetTipsText(tip, 1);
}

} // namespace

// Each id gets its own handler object, but all of them lead to OnMessage, which tells the messages
// apart by id.
TeamGuiProxy::TeamGuiProxy() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pTeamGuiProxy = this;
    for (std::uint32_t id : kSubscribedIds)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &TeamGuiProxy::OnMessage));
}

TeamGuiProxy::~TeamGuiProxy() {
    for (std::uint32_t id : kSubscribedIds) DataLayer_Instance().Unsubscribe(id, this);
    delete menu_;
    chats_.clear();
    // If a newer instance has already taken over the global pointer, it is left alone.
    if (g_pTeamGuiProxy == this) g_pTeamGuiProxy = nullptr;
}

int TeamGuiProxy::OnInitDialog() {
    return LoadControls();
}

// Binds the controls of every frame and then the menu, and gives up with 0 at the first required
// one that is missing. The control names carry the frame number, and the buff slots also the slot
// number, so "DBuff_2_0" is the first debuff slot of frame 2.
int TeamGuiProxy::LoadControls() {
    for (int i = 0; i < kFrames; ++i) {
        Frame& f = frames_[i];
        if (!(f.member = BindNumbered(this, "Member_%d", i, "rMbrCtrl.pCtlRbtnMember"))) return 0;
        if (!(f.icon = BindAs<CHUDPicture>(this, platform::FormatNarrow("Icon_%d", i), "rMbrCtrl.pCtlSltIcon")))
            return 0;
        if (!(f.offline = BindAs<CHUDPicture>(this, platform::FormatNarrow("DlgTeammate_Pic%d", i),
                                              "rMbrCtrl.m_pPicOffline")))
            return 0;
        if (!(f.queue = BindAs<CHUDPicture>(this, platform::FormatNarrow("DlgTeammate_Pic_IQ_%d", i),
                                            "rMbrCtrl.m_pPicInstancQueue")))
            return 0;
        if (!(f.hp = BindAs<CHUDProgressBar>(this, platform::FormatNarrow("HP_%d", i), "rMbrCtrl.pCtlPrgBarHP")))
            return 0;
        if (!(f.mp = BindAs<CHUDProgressBar>(this, platform::FormatNarrow("MP_%d", i), "rMbrCtrl.pCtlPrgBarMP")))
            return 0;
        // The blank window only marks a place in the layout: the name panel comes from its own
        // layout file and is moved to the blank's position.
        CHUDWindow* blank = BindNumbered(this, "MemberName_%d", i, "pHUDNameBlank");
        if (!blank) return 0;
        f.name = CreatePanelFromLayout<TeamMemberNamePanel>("DlgTeamMemberName.xml", this);
        if (!f.name) {
            CHUDManager_Instance().ConsolePrint(platform::FormatNarrow("Load Control Failed %s, File %s, Line %d",
                                                                       "rMbrCtrl.pNamePanel", kTeamGuiProxyFile, __LINE__)
                                                    .c_str());
            return 0;
        }
        f.name->SetPos(blank->GetPos());
        if (!(f.nameButton = BindNumbered(this, "DlgTeammate_RadioButton_Name_%d", i, "rMbrCtrl.pCtlRbtnNameBack")))
            return 0;
        for (int j = 0; j < kBuffSlots; ++j) {
            if (!(f.debuffs[j] = BindAs<HUDSlot>(this, platform::FormatNarrow("DBuff_%d_%d", i, j), "rMbrCtrl.pDBuff[j]")))
                return 0;
            if (!(f.buffs[j] = BindAs<HUDSlot>(this, platform::FormatNarrow("Buff_%d_%d", i, j), "rMbrCtrl.pBuff[j]")))
                return 0;
            f.debuffs[j]->SetDraggable(0);
            f.buffs[j]->SetDraggable(0);
        }
        if (!(f.level = BindAs<CHUDLabel>(this, platform::FormatNarrow("DlgTeammate_LblLevel%d", i),
                                          "rMbrCtrl.pCtlLblLevel")))
            return 0;
        if (!(f.bubbleAnchor = BindNumbered(this, "DlgTeammate_Bnk%d", i, "rMbrCtrl.m_pBnkChatPos"))) return 0;
    }
    // The menu is loaded once and kept if this method runs again; the destructor deletes it.
    if (!menu_) menu_ = CHUDWidgetFactory_Instance().LoadMenu("MenuTeamLeader.xml");
    if (!menu_) {
        CHUDManager_Instance().ConsolePrint(
            platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", "m_pMenuTeam", kTeamGuiProxyFile, __LINE__).c_str());
        return 0;
    }
    menu_->BindNativeEvent(this, HUDEvent::MenuItem, &TeamGuiProxy::OnMenuEvent);
    SetPopupMenu(menu_);
    // Item 0 is not a command. PrepareMenu writes the selected member's name into its caption, so
    // it is disabled here.
    if (CHUDMenuItem* first = menu_->GetItem(0)) {
        menu_->EnableItem(first, 0);
        menu_->ShowItem(first, 0);
    }
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, leaderFlag_, "DlgTeammate_PicLeader_0", kTeamGuiProxyFile);
    // All frames start hidden and without a member; a team update fills them.
    for (int i = 0; i < kFrames; ++i) {
        ShowFrame(i, false);
        EmptySlots(frames_[i]);
        frames_[i].memberId = 0;
    }
    // Only the lower 24 bits are kept, the same form as kNoTint, so 0xFF808080 becomes 0x808080. A
    // result of 0 counts as no colour and is replaced by grey.
    farColor_ = CHUDRes_Instance().GetColor(kFarColorStyle) & 0xFFFFFF;
    if (farColor_ == 0) farColor_ = 0x777777;
    return 1;
}

// Returns 1 for each id it knows, even when the message leads to no change, and 0 for others. The
// reader may be null: ids then become 0, which matches no frame, and chat is skipped.
int TeamGuiProxy::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgTeamUpdate:
            // When this returns true the frames stay as they were, but the message still counts as
            // handled.
            if (RefuseCutIntake(messageId, "TeamGuiProxy")) return 1;
            Rebuild();
            return 1;
        case kMsgMemberField: {
            const std::uint32_t id = reader ? reader->TakeBits(32) : 0;
            // The bars, levels and tooltips of all frames are refreshed whatever the id says; the
            // id only selects whose near, far or offline look is redone.
            UpdateFields();
            UpdateRangeLookOf(id);
            return 1;
        }
        case kMsgMemberBuffs: {
            const std::uint64_t id = reader ? reader->TakeBits64(64) : 0;
            // An id with anything in its upper 32 bits is ignored instead of being cut down:
            // 0x100000005 would otherwise be taken for member 5.
            if ((id >> 32) == 0) UpdateBuffs(static_cast<std::uint32_t>(id));
            return 1;
        }
        case kMsgMemberOnline: {
            const std::uint32_t id = reader ? reader->TakeBits(32) : 0;
            UpdateRangeLookOf(id);
            return 1;
        }
        case kMsgTeamFull: {
            engine::IEngineWindow* window = GetMainWindow();
            // The taskbar button flashes only while the game window is in the background.
            if (window && !window->IsForeground()) FlashTaskbarButton(window);
            return 1;
        }
        // A position message redraws nothing here; the near or far look changes through the
        // UpdateRangeLook methods.
        case kMsgMemberPos:
            return 1;
        case kMsgFullChat:
            if (reader) OnTeamChat(reader);
            return 1;
        case kMsgPlayerLogout:
            ClearFrames();
            return 1;
        default:
            return 0;
    }
}

int TeamGuiProxy::FrameOf(std::uint32_t memberId) const {
    // Empty frames hold 0, so without this test a search for 0 would return the first empty frame
    // as if it were a member's.
    if (memberId == 0) return -1;
    for (int i = 0; i < kFrames; ++i)
        if (frames_[i].memberId == memberId) return i;
    return -1;
}

// Takes the name from the label on screen, not from the team record, and gives an empty string for
// a bad frame number or a missing label.
std::string TeamGuiProxy::FrameName(int frame) const {
    std::string name;
    if (frame < 0 || frame >= kFrames || !frames_[frame].name || !frames_[frame].name->GetNameLabel()) return name;
    WideToMultiByte(frames_[frame].name->GetNameLabel()->GetCaption().c_str(), name, true);
    return name;
}

// Undoes everything UpdateBuffs sets on a slot: object, visibility, in-use mark and window data.
// Both rows are covered, and null slots are skipped.
void TeamGuiProxy::EmptySlots(Frame& frame) {
    for (int j = 0; j < kBuffSlots; ++j)
        for (HUDSlot* slot : {frame.debuffs[j], frame.buffs[j]}) {
            if (!slot) continue;
            slot->SetObject(nullptr);
            slot->Show(0);
            slot->GetPropDynamic().SetBool(kSlotInUse, false);
            slot->SetWindowData(0);
        }
}

// Showing turns on every control of the frame, including the offline and queue pictures, so the
// caller must correct those two afterwards, as Rebuild does. The bubble is hidden first in either
// case. When showing, memberId must already be set, because it is the key for finding the member's
// last chat line.
void TeamGuiProxy::ShowFrame(int frame, bool show) {
    if (frame < 0 || frame >= kFrames) return;
    Frame& f = frames_[frame];
    const int flag = show ? 1 : 0;
    for (CHUDWindow* w : std::initializer_list<CHUDWindow*>{f.member, f.icon, f.offline, f.queue, f.hp, f.mp, f.name,
                                                            f.nameButton, f.level})
        if (w) w->Show(flag);
    if (f.bubble) f.bubble->HideBubble();
    if (!show || !bubbles_) return;
    const TeamChatEntry* entry = FindChatEntry(f.memberId);
    if (!entry) return;
    // The age is unsigned and 32 bits wide, so it stays right when the tick counter wraps: arrival
    // at 0xFFFFFF00 and now 0x00000100 gives 512 ms. A line that is 2000 ms old is shown for
    // kBubbleMs less 2000, and one of kBubbleMs or older is not shown again.
    const std::uint32_t age = platform::GetTickCountMs() - entry->arrivalMs;
    if (age < kBubbleMs) FrameShowBubble(frame, entry->message.text, kBubbleMs - age);
}

// Refreshes the values that change during play. The name and icon are left to Rebuild. The frame
// number is not checked, so callers must keep it below kFrames.
void TeamGuiProxy::FillFrame(int frame, const TeamMemberRecord& member) {
    Frame& f = frames_[frame];
    f.memberId = member.id;
    if (f.hp) {
        f.hp->SetProgressRange(0, member.maxHp);
        f.hp->SetProgress(member.hp);
    }
    if (f.mp) {
        f.mp->SetProgressRange(0, member.maxMp);
        f.mp->SetProgress(member.mp);
    }
    if (f.level) f.level->SetCaption(CHUDString(platform::FormatWide(L"lv%d", member.level)));
    SetTooltip(f.nameButton, ShowTeamMemberHint(&member));
    if (f.name) {
        SetTooltip(f.name->GetNameLabel(), ShowMapHint(&member));
        f.name->ShowVipTitles(member.gameVipTitle, member.partnerVipTitle);
        // The member control reuses the tooltip just given to the name label, so this has to come
        // after that step.
        if (f.member && f.name->GetNameLabel()) f.member->SetTipsText(f.name->GetNameLabel()->GetTipsText(), 1);
    }
    if (f.queue) f.queue->Show(member.inQueue && !member.offline ? 1 : 0);
}

// Empties all frames and then fills them in list order, so frame i shows list entry i and entries
// past kFrames have no frame. Clearing first matters when the team shrinks or changes order: no
// frame keeps an old member, and a bubble moves to its sender's new frame.
void TeamGuiProxy::Rebuild() {
    for (int i = 0; i < kFrames; ++i) {
        ShowFrame(i, false);
        EmptySlots(frames_[i]);
        frames_[i].memberId = 0;
    }
    const std::vector<const TeamMemberRecord*> members =
        g_pTeamManage ? g_pTeamManage->GetMemberList() : std::vector<const TeamMemberRecord*>();
    Show(members.empty() ? 0 : 1);
    for (std::size_t i = 0; i < members.size() && i < static_cast<std::size_t>(kFrames); ++i) {
        const TeamMemberRecord& member = *members[i];
        Frame& f = frames_[i];
        // The id goes in before ShowFrame and UpdateBuffs run, since both look things up by it.
        f.memberId = member.id;
        if (f.name) f.name->SetName(member.name);
        // A picture id of 0 leaves the icon's style unchanged.
        if (const std::int32_t picture = GetProfessionPictureId(member.profession)) {
            if (f.icon) f.icon->SetBGStyle(CHUDRes_Instance().GetBGStyle(picture));
        }
        FillFrame(static_cast<int>(i), member);
        ShowFrame(static_cast<int>(i), true);
        UpdateBuffs(member.id);
        // ShowFrame has just turned on the offline and queue pictures. This call hides the offline
        // one again for a member who is online, and the next line does the same for the queue one.
        UpdateRangeLook(member, static_cast<int>(i));
        if (f.queue) f.queue->Show(member.inQueue && !member.offline ? 1 : 0);
    }
    // The frame the open menu refers to may now hold another member, so its items and caption are
    // worked out again.
    if (menu_ && menu_->IsVisible()) PrepareMenu();
    if (g_pDlgCharHead) g_pDlgCharHead->RefreshTeam();
    if (g_pTeamManage) g_pTeamManage->SetTeamFlag(0);
    if (!leaderFlag_) return;
    // The leader flag sits by a teammate, so it is hidden when the local player leads. Otherwise
    // its tip is built from the name in frame 0, which relies on the list putting the leader first
    // and on the frames being filled already.
    if (g_pTeamManage && g_pTeamManage->IsLocalLeader()) {
        leaderFlag_->Show(0);
        leaderFlag_->SetTipsText(nullptr, 0);
    } else {
        std::wstring tip = frames_[0].name && frames_[0].name->GetNameLabel()
                               ? std::wstring(frames_[0].name->GetNameLabel()->GetCaption().c_str())
                               : std::wstring();
        tip += GetHUDString("IDS_HINT_TEAMLEADER_NAME");
        leaderFlag_->SetTips(tip);
        leaderFlag_->Show(members.empty() ? 0 : 1);
    }
}

// Fills the frames by list position without clearing or showing any, so a change in who is on the
// team needs Rebuild.
void TeamGuiProxy::UpdateFields() {
    if (!g_pTeamManage) return;
    const std::vector<const TeamMemberRecord*> members = g_pTeamManage->GetMemberList();
    for (std::size_t i = 0; i < members.size() && i < static_cast<std::size_t>(kFrames); ++i)
        FillFrame(static_cast<int>(i), *members[i]);
}

// Unlike Rebuild with an empty list, this leaves the visibility of the dialog itself alone.
void TeamGuiProxy::ClearFrames() {
    for (int i = 0; i < kFrames; ++i) {
        ShowFrame(i, false);
        EmptySlots(frames_[i]);
        frames_[i].memberId = 0;
    }
}

// Works out the near, far or offline look again for the members in the frames and leaves bars,
// names and buffs as they are.
void TeamGuiProxy::UpdateAllLooks() {
    if (!g_pTeamManage) return;
    for (int i = 0; i < kFrames; ++i)
        if (const TeamMemberRecord* member = g_pTeamManage->GetMember(frames_[i].memberId))
            UpdateRangeLook(*member, i);
}

void TeamGuiProxy::UpdateRangeLookOf(std::uint32_t memberId) {
    const int frame = FrameOf(memberId);
    const TeamMemberRecord* member = g_pTeamManage ? g_pTeamManage->GetMember(memberId) : nullptr;
    if (frame >= 0 && member) UpdateRangeLook(*member, frame);
}

// The offline picture is hidden first and comes back only for an offline member. That case returns
// early, so the icon's tint and the member control's style keep their last near or far look.
void TeamGuiProxy::UpdateRangeLook(const TeamMemberRecord& member, int frame) {
    if (frame < 0 || frame >= kFrames) return;
    Frame& f = frames_[frame];
    if (f.offline) f.offline->Show(0);
    if (member.offline) {
        if (f.offline) f.offline->Show(1);
        return;
    }
    const bool near = IsTeammateNear(member.id, member.x, member.y, member.z);
    if (f.icon) f.icon->SetTint(near ? kNoTint : farColor_);
    if (f.member) f.member->SetSplitStyle(CHUDRes_Instance().GetSplitStyle(near ? kNearSplitStyle : kFarSplitStyle));
}

// Redraws both buff rows from nothing. They are emptied before the member is looked up, so an
// offline or unknown member ends with empty rows, not with old buffs.
void TeamGuiProxy::UpdateBuffs(std::uint32_t memberId) {
    const int frame = FrameOf(memberId);
    if (frame < 0) return;
    Frame& f = frames_[frame];
    EmptySlots(f);
    const TeamMemberRecord* member = g_pTeamManage ? g_pTeamManage->GetMember(memberId) : nullptr;
    if (!member || member->offline) return;
    for (const BuffInstance& buff : g_pTeamManage->GetMemberBuffs(memberId, 0)) {
        const SpellEffectTemplate* effect = buff.Effect();
        if (!effect || IsBuffHidden(&buff)) continue;
        // Only a debuff value of exactly 1 selects the debuff row; any other value goes to the
        // buff row.
        HUDSlot* const* row = effect->debuff == 1 ? f.debuffs : f.buffs;
        // PickBuffSlot is given an array of CHUDWindow pointers, and an array of HUDSlot pointers
        // does not convert to that, so the row is copied element by element.
        CHUDWindow* rowWindows[kBuffSlots];
        std::copy(row, row + kBuffSlots, rowWindows);
        auto* slot = dynamic_cast<HUDSlot*>(PickBuffSlot(rowWindows, kBuffSlots));
        if (!slot) {
            CHUDManager_Instance().ConsolePrint("Team Slot Valid");
            return;
        }
        BuffSlotObject* object = MakeBuffSlotObject(&buff, 1);
        if (object) object->SetIconSize(slot->GetSize());
        slot->SetObject(object);
        // An order of 0 or less gives window data 1; an order of 3 gives 0, the value an empty
        // slot has too.
        slot->SetWindowData(effect->order <= 0 ? 1 : 0);
        slot->GetPropDynamic().SetBool(kSlotInUse, true);
        slot->Show(1);
    }
}

// OnTeamChat keeps at most one entry per sender, so the first match is the only one. The pointer
// leads into chats_ and must not be kept past a later chat message, which may overwrite or move
// the entry.
const TeamChatEntry* TeamGuiProxy::FindChatEntry(std::uint32_t memberId) const {
    for (const TeamChatEntry& entry : chats_)
        if (entry.memberId == memberId) return &entry;
    return nullptr;
}

// Reads the first two fields to decide whether the line matters, then reads the whole message.
// Lines from other channels, from senders outside the team or from members without a frame are
// dropped and not stored.
void TeamGuiProxy::OnTeamChat(engine::MessageReader* reader) {
    if (!bubbles_) return;
    const std::uint32_t flags = reader->TakeBits(32);
    const std::uint32_t sender = reader->TakeBits(32);
    // Overrun is tested after both reads, so a message too short to hold them is dropped before
    // its values are used.
    if (reader->Overrun() || flags != ChatMessage::kTeam) return;
    if (!g_pTeamManage || !g_pTeamManage->FindMember(sender)) return;
    const int frame = FrameOf(sender);
    if (frame < 0) return;
    // ReadChatMessage needs the message from its start, so the two fields read above are rewound.
    reader->Seek(0);
    ChatMessage message;
    if (!ReadChatMessage(message, *reader)) return;
    // The text has to be used before the message is moved into the entry below.
    FrameShowBubble(frame, message.text, kBubbleMs);
    TeamChatEntry entry;
    entry.memberId = sender;
    entry.arrivalMs = platform::GetTickCountMs();
    entry.message = std::move(message);
    // A new line replaces the sender's old one, so chats_ grows with the number of senders and not
    // with the number of lines.
    for (TeamChatEntry& old : chats_)
        if (old.memberId == sender) {
            old = std::move(entry);
            return;
        }
    chats_.push_back(std::move(entry));
}

// Creates the frame's bubble on first use and reuses it afterwards. The frame's pointer is set
// only once loading and adding have both succeeded; after a failure the object is deleted and the
// next line tries again.
void TeamGuiProxy::FrameShowBubble(int frame, const std::string& markup, std::uint32_t durationMs) {
    if (frame < 0 || frame >= kFrames) return;
    Frame& f = frames_[frame];
    if (!f.bubble) {
        // Five bubbles share one layout: each goes on the screen without the layout's dialog id.
        auto* bubble = new DlgTeamPop();
        CHUDDesktop* screen = GetDesktop();
        if (!screen || !CHUDWidgetFactory_Instance().LoadUi(bubble, "DlgChat_Party.xml")) {
            delete bubble;
            return;
        }
        bubble->SetID(-1);
        if (!screen->AddDialog(bubble)) {
            delete bubble;
            return;
        }
        f.bubble = bubble;
    }
    // The bubble lies on the desktop and not inside this dialog, so it needs the anchor's screen
    // position. Reading it on each call lets the bubble follow a dialog that has moved.
    if (f.bubbleAnchor) f.bubble->SetPos(f.bubbleAnchor->GetScreenPos());
    f.bubble->ShowText(markup, durationMs);
}

// Returns the first frame with a member that has a visible control under the point, or -1. Within
// a frame the icon is tried before the member control and the name panel. The control output is
// written only on a hit.
int TeamGuiProxy::FrameAt(const HUD_POSITION& point, CHUDWindow** control) const {
    for (int i = 0; i < kFrames; ++i) {
        const Frame& f = frames_[i];
        if (f.memberId == 0) continue;
        for (CHUDWindow* w : {static_cast<CHUDWindow*>(f.icon), f.member, static_cast<CHUDWindow*>(f.name)}) {
            if (!w || !w->IsVisible() || !w->HitTest(point)) continue;
            if (control) *control = w;
            return i;
        }
    }
    return -1;
}

void TeamGuiProxy::OnLeftButtonDown(CHUDMouseMsg& msg) {
    CHUDDialog::OnLeftButtonDown(msg);
    const int frame = FrameAt(msg.point);
    if (frame < 0) return;
    menuFrame_ = frame;
    const engine::HOBJECT object =
        g_pWorldObjectMgr ? g_pWorldObjectMgr->GetObjectById(frames_[frame].memberId) : engine::kNullObject;
    // A member can be on the team without having an object in the local world, and then there is
    // nothing to target; menuFrame_ is set all the same.
    if (object == engine::kNullObject) return;
    if (IClientShellServices* shell = GetClientShellServices()) shell->SelectTargetObject(object);
}

void TeamGuiProxy::OnRightButtonDown(CHUDMouseMsg& msg) {
    CHUDDialog::OnRightButtonDown(msg);
    CHUDWindow* control = nullptr;
    const int frame = FrameAt(msg.point, &control);
    if (frame < 0 || !menu_) return;
    menuFrame_ = frame;
    PrepareMenu();
    // FrameAt fills in control on every hit, so it is not null here. The menu opens at the
    // control's centre: x 100 and width 40 give 120.
    const HUD_RECT rect = control->GetScreenRect();
    menu_->PopupAt(HUD_POSITION(rect.pos.x + rect.size.width / 2, rect.pos.y + rect.size.height / 2), this);
}

// Fits the menu to the member in menuFrame_. It runs before the menu opens and again from Rebuild
// while the menu is visible, and leaves the menu unchanged if the frame is empty.
void TeamGuiProxy::PrepareMenu() {
    if (!menu_ || menuFrame_ < 0 || menuFrame_ >= kFrames || frames_[menuFrame_].memberId == 0) return;
    const TeamMemberRecord* member = g_pTeamManage ? g_pTeamManage->GetMember(frames_[menuFrame_].memberId) : nullptr;
    if (!member) return;
    const bool online = member->offline == 0;
    const bool leader = g_pTeamManage->IsLocalLeader();
    const bool instance = InInstance(member->mapCode);
    // Handing over leadership needs the member online, while a kick only needs the local player to
    // lead.
    menu_->ShowItemByID(kItemHandOver, leader && online ? 1 : 0);
    menu_->ShowItemByID(kItemKickOut, leader ? 1 : 0);
    // Copying the name (9) goes with the other social items: an offline member keeps only the kick item.
    for (int item : {3, 4, 5, 6, 7, 8, 9, 10, 11}) menu_->ShowItemByID(item, online ? 1 : 0);
    menu_->ShowItemByID(kItemGoToLine, online && !instance ? 1 : 0);
    const PlayerRecord* player = LocalRecord();
    const std::int32_t playerLine = player ? player->Attr(PlayerRecord::kServerLine) : 0;
    menu_->EnableItemByID(kItemGoToLine, static_cast<std::int32_t>(member->mapCode / 1000000) != playerLine ? 1 : 0);
    menu_->ShowItemByID(kItemTeleport, online && !instance ? 1 : 0);
    if (CHUDMenuItem* first = menu_->GetItem(0)) {
        std::wstring name;
        MultiByteToWide(member->name.c_str(), name, true);
        menu_->SetItemCaption(first, CHUDString(name));
    }
}

void TeamGuiProxy::OnMenuEvent(CHUDEventArgs* args) {
    if (auto* menu = dynamic_cast<CHUDMenuEventArgs*>(args)) OnMenuCommand(menu->itemId);
}

// Runs the chosen command on the member in menuFrame_. The frame can have been emptied while the
// menu was open, so its id is tested again. Society requests go by the name on the label, while
// trade, line change and teleport use the id.
void TeamGuiProxy::OnMenuCommand(int itemId) {
    if (menuFrame_ < 0 || menuFrame_ >= kFrames) return;
    const std::uint32_t memberId = frames_[menuFrame_].memberId;
    if (memberId == 0) return;
    const std::string name = FrameName(menuFrame_);
    std::wstring wideName;
    MultiByteToWide(name.c_str(), wideName, true);
    std::wstring text;
    switch (itemId) {
        case kItemHandOver:
            FormatTextW(text, GetHUDString("IDS_TEAM_HANDOVER_LEADER"), wideName);
            // The name was read before the question is asked, so the request goes to the member
            // named in it even if the frames change meanwhile.
            if (HUDAskConsent(CHUDString(text), CHUDString(), CHUDMessageBox::kYes | CHUDMessageBox::kNo))
                RequestSocietyAction(kActionHandOver, name, 0, "");
            return;
        case kItemKickOut:
            FormatTextW(text, GetHUDString("IDS_TEAM_KICKOUT"), wideName);
            if (HUDAskConsent(CHUDString(text), CHUDString(), CHUDMessageBox::kYes | CHUDMessageBox::kNo))
                RequestSocietyAction(kActionKickOut, name, 0, "");
            return;
        case kItemWhisper:
            ChatManager::Instance().WhisperTo(wideName, false);
            return;
        case kItemFriend:
            RequestSocietyAction(kActionFriend, name, 0, "");
            return;
        case kItemTrade:
            RequestTradeWith(memberId);
            return;
        case kItemFollow:
            RequestSocietyAction(kActionFollow, name, 0, "");
            return;
        case kItemView:
            DlgPlayerView::RequestObserve(name);
            return;
        case kItemCopyName:
            CopyToClipboard(wideName);
            return;
        case kItemBlacklist:
            RequestSocietyAction(kActionBlacklist, name, 0, "");
            return;
        case kItemGoToLine: {
            const TeamMemberRecord* member = g_pTeamManage ? g_pTeamManage->GetMember(memberId) : nullptr;
            if (!member) return;
            // The menu hides this item for instances, but the member may have entered one since,
            // so the current record is checked.
            if (InInstance(member->mapCode)) {
                PromptService_Instance().ShowErrorMessage(17805);
                return;
            }
            if (!g_pDlgMiniMap) return;
            g_pDlgMiniMap->SetFollowMember(static_cast<int>(memberId));
            g_pDlgMiniMap->RunBranchCommand(static_cast<int>(member->mapCode / 1000000) - 1);
            return;
        }
        case kItemTeleport: {
            if (IsActionBlocked(127, true)) {
                PromptService_Instance().ShowErrorMessage(18817);
                return;
            }
            // The answer comes later through a callback, and by then menuFrame_ may point to
            // another frame, so the member's id is stored now.
            teleportMember_ = memberId;
            TZorMessageBox_Confirm(this, &TeamGuiProxy::OnTeleportConfirmed, nullptr, CHUDString(),
                                   CHUDString(GetHUDString("IDS_TEAM_TRANS_CONFIRM")),
                                   CHUDInput_Instance().FindScreen(2));
            return;
        }
        default:
            return;
    }
}

// Uses the id stored when the question was asked, with 0 meaning none. The message body is just
// that id in 32 bits.
void TeamGuiProxy::OnTeleportConfirmed(TZorMessageBox*) {
    if (teleportMember_ == 0) return;
    MessageWriterHolder message = NewGameMessage(6, kMsgTeleportToMember);
    if (!message) return;
    message->PutBits(teleportMember_, 32);
    SendToServer(message, 0);
}
