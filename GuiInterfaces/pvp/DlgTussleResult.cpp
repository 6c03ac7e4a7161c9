/*
 * Shows how a tussle ended and asks the server to let the player leave, on a button press or when
 * a delay runs out. OnMessage decodes and checks a result, SetResult turns it into rich-text
 * markup, and the window is then shown, with OnShow entering an action rule and starting the quit
 * timer. Both ways out meet in SendQuit. Hiding the window gives the rule back but leaves the
 * timer alone.
 */
#include "GuiInterfaces/pvp/DlgTussleResult.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "engine/LTMessage.h"
#include "game/hints/HintText.h"
#include "game/pvp/TussleResult.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichTextBuilder.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDStringTable.h"
#include "scene/ActionRules.h"
#include "services/timers/IntervalTimer.h"
#include "services/timers/IntervalTimerList.h"
#include "services/timers/TimerCallback.h"
#include "shell/DataLayer.h"
#include "shell/ShellMessages.h"

namespace {

constexpr std::uint32_t kDlgTussleResultMessages[] = {DlgTussleResult::kMsgResult, DlgTussleResult::kMsgExit,
                                       DlgTussleResult::kMsgPlayerLogout};
constexpr const char* kDlgTussleResultLogFile = "GuiInterfaces/DlgTussleResult";
constexpr int kFontStyle = 10000;

} // namespace

DlgTussleResult::DlgTussleResult() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    for (std::uint32_t id : kDlgTussleResultMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgTussleResult::OnMessage));
}

DlgTussleResult::~DlgTussleResult() {
    for (std::uint32_t id : kDlgTussleResultMessages) DataLayer_Instance().Unsubscribe(id, this);
    // The timer exists only after a first showing. It has to leave the list before it is deleted,
    // or the list would keep a pointer to freed memory.
    if (quitTimer_) {
        IntervalTimerList::Instance().Remove(quitTimer_);
        delete quitTimer_;
    }
}

int DlgTussleResult::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(RichDocument, m_ui.m_pRbl, "DlgTussle_Result_Rbl", kDlgTussleResultLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnLeave, "DlgTussle_Result_Btn", kDlgTussleResultLogFile);
    m_ui.m_pBtnLeave->BindNativeEvent(this, HUDEvent::Click, &DlgTussleResult::OnLeaveClick);
    return 1;
}

int DlgTussleResult::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgResult: {
            if (!reader) return 1;
            bool whole = false;
            const TussleResult result = TussleResult::Read(*reader, &whole);
            // A result is shown when it was read to its end and a tussle result is expected. The
            // log line looks at the cut first, so a result failing both tests is reported as cut
            // short.
            if (!whole || !TussleResult::Expected()) {
                CHUDManager_Instance().ConsolePrint(whole ? "DlgTussleResult: a result outside a tussle was refused"
                                                          : "DlgTussleResult: a result cut short was refused");
                return 1;
            }
            SetResult(result);
            Show(1);
            return 1;
        }
        case kMsgExit:
        case kMsgPlayerLogout: Show(0); return 1;
        default: return 0;
    }
}

void DlgTussleResult::SetResult(const TussleResult& result) {
    if (!m_ui.m_pRbl) return;
    const std::uint32_t color = CHUDRes_Instance().GetColor(kFontStyle);
    // One builder serves all the paragraphs: TakeParagraph hands over the finished one before the
    // next text is added, and body collects them in display order.
    std::string body, paragraph;
    RichTextBuilder line;
    line.AddTextW(result.Headline(), color, kFontStyle);
    line.TakeParagraph(paragraph);
    body += paragraph;
    const CHUDString level = result.LevelLine();
    // Without a level text no paragraph is added, so no blank line stands above the count-down.
    if (!level.empty()) {
        line.AddTextW(level, color, kFontStyle);
        line.TakeParagraph(paragraph);
        body += paragraph;
    }
    // The count-down to leaving shows nothing while it runs, and the leaving line once it is due.
    line.AddTimer(static_cast<int>(kQuitDelaySeconds), color, std::string(),
                  hints::Utf8(GetHUDString("IDS_DLGTUSSLE_RESULT_QUITDELAY")), kFontStyle, -1, 2);
    line.TakeParagraph(paragraph);
    body += paragraph;
    // The old text goes first, so a second result replaces the earlier one instead of following
    // it.
    m_ui.m_pRbl->Clear();
    m_ui.m_pRbl->AppendMarkup(RichMarkup_Open(1) + body + RichMarkup_Close(1));
}

void DlgTussleResult::OnShow() {
    EnterRule(kRule);
    if (!quitTimer_) {
        // The period is 10 * 1000 = 10000. SetResult builds its count-down line from the same
        // constant, which keeps the visible text and the actual leaving in step.
        quitTimer_ = new IntervalTimer(MakeTimerCallback(this, &DlgTussleResult::OnQuitTimer), kQuitDelaySeconds * 1000);
        IntervalTimerList::Instance().Add(quitTimer_);
    }
    quitTimer_->Start(true);
}

// The quit timer keeps running: the player leaves the tussle even when the result was hidden.
void DlgTussleResult::OnHide() {
    LeaveRule(kRule);
}

void DlgTussleResult::OnQuitTimer(IntervalTimer*) {
    SendQuit();
}

void DlgTussleResult::OnLeaveClick(CHUDEventArgs*) {
    SendQuit();
    // Quitting has just been requested, so the timer is stopped to keep it from sending the same
    // request again.
    if (quitTimer_) quitTimer_->Stop();
    Show(0);
}

void DlgTussleResult::SendQuit() {
    MessageWriterHolder message = NewGameMessage(6, kMsgQuitTussle);
    if (message) SendToServer(message, 1);
}
