/*
 * Shows the running score of a guild battle and lets the player join it. A score message makes
 * OnMessage refill both labels from the data layer and run the show handling. Whether the board is
 * visible is decided elsewhere: the battle dialog shows or hides it on its timer, depending on
 * whether a battle is being fought. Dragging works from the position stored when the title is
 * pressed, to which OnDrag adds the event's offset.
 */
#include "GuiInterfaces/pvp/DlgGangBattle_Scoreboard.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGuildBattleSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/GuildBattleTemplate.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDSession.h"
#include "platform/Encoding.h"
#include "platform/Format.h"
#include "shell/CharacterSession.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/ShellMessages.h"

DlgGangBattle_Scoreboard* g_pDlgGangBattle_Scoreboard = nullptr;

namespace {

constexpr std::int32_t kScoreMode = 1;

template <class T>
T* Child(CHUDWindow* owner, const char* name) {
    return BindDialogControl<T>(owner, name, nullptr, "", 0);
}

} // namespace

DlgGangBattle_Scoreboard::DlgGangBattle_Scoreboard() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgGangBattle_Scoreboard = this;
    HUDSession::MarkGroupWindow(*this, CharacterSession::kGangWindowMark);
    DataLayer_Instance().Subscribe(kMsgScore, NewDataLayerMessageHandler(this, &DlgGangBattle_Scoreboard::OnMessage));
}

DlgGangBattle_Scoreboard::~DlgGangBattle_Scoreboard() {
    DataLayer_Instance().Unsubscribe(kMsgScore, this);
    if (g_pDlgGangBattle_Scoreboard == this) g_pDlgGangBattle_Scoreboard = nullptr;
}

int DlgGangBattle_Scoreboard::OnInitDialog() {
    // The one control that may be absent, so it is not tested here and its events are bound behind
    // a check.
    m_ui.m_pBtnTitle = Child<CHUDButton>(this, "DlgGangBattle_Scoreboard_BtnTitle");
    if (!(m_ui.m_pLbl[0] = Child<CHUDLabel>(this, "DlgGangBattle_Scoreboard_Lbl_0"))) return 0;
    if (!(m_ui.m_pLbl[1] = Child<CHUDLabel>(this, "DlgGangBattle_Scoreboard_Lbl_1"))) return 0;
    if (!(m_ui.m_pBtnJoin = Child<CHUDButton>(this, "DlgActivityTrack_Btn"))) return 0;
    if (m_ui.m_pBtnTitle) {
        m_ui.m_pBtnTitle->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgGangBattle_Scoreboard::OnDragStart);
        // The release stores the position too, so dragStart_ matches the place where the board was
        // dropped.
        m_ui.m_pBtnTitle->BindNativeEvent(this, HUDEvent::LeftReleased, &DlgGangBattle_Scoreboard::OnDragStart);
        m_ui.m_pBtnTitle->BindNativeEvent(this, HUDEvent::Resizing, &DlgGangBattle_Scoreboard::OnDrag);
    }
    m_ui.m_pBtnJoin->BindNativeEvent(this, HUDEvent::Click, &DlgGangBattle_Scoreboard::OnJoin);
    Show(0);
    return 1;
}

int DlgGangBattle_Scoreboard::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId != kMsgScore) return 0;
    RefreshScores();
    // The show handling runs (sound, screen, event) whatever the board's visibility.
    OnShow();
    return 1;
}

void DlgGangBattle_Scoreboard::RefreshScores() {
    const GuildBattleTemplate* mode = g_pDataTemplate ? g_pDataTemplate->GetGuildBattleTemplate(kScoreMode) : nullptr;
    // Without the template or the score data both labels keep their old captions.
    if (!mode || !g_pGuildBattleSpec) return;
    const GuildBattleScore score = g_pGuildBattleSpec->GetBattleInfo();
    // With 120 points and a target of 500 the caption ends in ":120/500".
    if (m_ui.m_pLbl[0])
        m_ui.m_pLbl[0]->SetCaption(platform::FormatWide(L"【%s】:%d/%d", platform::Utf8ToWide(score.name0),
                                                        score.score0, mode->targetScoreA));
    if (m_ui.m_pLbl[1])
        m_ui.m_pLbl[1]->SetCaption(platform::FormatWide(L"【%s】:%d/%d", platform::Utf8ToWide(score.name1),
                                                        score.score1, mode->targetScoreB));
}

void DlgGangBattle_Scoreboard::OnJoin(CHUDEventArgs*) {
    // The message carries nothing but its id; no field is written before it is sent.
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgJoin);
    if (message) SendToServer(message, 0);
}

void DlgGangBattle_Scoreboard::OnDragStart(CHUDEventArgs*) {
    dragStart_ = GetPos();
}

void DlgGangBattle_Scoreboard::OnDrag(CHUDResizeEventArgs* args) {
    if (!args) return;
    // The offset counts from the start of the drag, not from the last step. From (100, 50),
    // offsets (10, 5) and then (12, 5) lead to (110, 55) and (112, 55); adding them to the current
    // position would make the board run ahead.
    const HUD_POSITION target(dragStart_.x + args->position.x, dragStart_.y + args->position.y);
    // An event that leaves the board where it is causes no SetPos.
    if (target.x != GetPos().x || target.y != GetPos().y) SetPos(target);
}
