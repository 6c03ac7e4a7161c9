#include "hudlib/HUDDialog.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "hudlib/CHUDColorStyle.h"
#include "hudlib/CHUDFontStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/CHUDSplitStyle.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDialogHost.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDSession.h"
#include "hudlib/HUDStateStore.h"
#include "hudlib/HUDStyleStates.h"
#include "hudlib/HUDTextBlock.h"
#include "platform/Encoding.h"
#include "services/crypto/Ranmar.h"

namespace {

// The modal runs in progress, the innermost last: the dialog of each and whether it still goes on. Ending a
// dialog's run (OnOK, OnCancel) ends only the runs of that dialog; a run around it goes on once the inner one
// has returned. An application quit ends them all. The end of the character's session (HUDSession) ends
// every run and drops its answer; the character leaving a group ends the runs whose asking window has closed.
struct ModalRun {
    CHUDDialog* dialog;
    bool running;
    const char* droppedBy;  // why the run's answer goes nowhere; null while it counts
    const char* askerCheck; // set when the window that asked is to be looked at after the frame
    const char* askerMark;  // with it: a mark in the name of the group's windows
};
std::vector<ModalRun> g_modalRuns;
IHUDDialogHost* g_dialogHost = nullptr;
// The windows bound to the session, each with its life token, and why they are to be looked at when the
// screens next update (null: not due).
std::vector<std::pair<CHUDDialog*, std::weak_ptr<const char>>> g_sessionWindows;
const char* g_sessionWindowsDue = nullptr;

// Ends every run of the dialog still going on; false when it runs none.
bool EndRunsOf(const CHUDDialog* dialog) {
    bool ended = false;
    for (ModalRun& run : g_modalRuns)
        if (run.dialog == dialog && run.running) {
            run.running = false;
            ended = true;
        }
    return ended;
}

// The run at that depth is taken off when its ShowModal returns, whatever became of its dialog.
class ModalRunEntry {
public:
    explicit ModalRunEntry(CHUDDialog* dialog) : depth_(g_modalRuns.size()) {
        g_modalRuns.push_back({dialog, true, nullptr, nullptr, nullptr});
    }
    ~ModalRunEntry() {
        if (g_modalRuns.size() > depth_) g_modalRuns.resize(depth_);
    }
    ModalRunEntry(const ModalRunEntry&) = delete;
    ModalRunEntry& operator=(const ModalRunEntry&) = delete;
    bool Running() const { return g_modalRuns.size() > depth_ && g_modalRuns[depth_].running; }
    const char* DroppedBy() const { return g_modalRuns.size() > depth_ ? g_modalRuns[depth_].droppedBy : nullptr; }
    // The reason to look at the asking window now, once; null when there is none.
    const char* TakeAskerCheck(const char** mark) {
        if (g_modalRuns.size() <= depth_) return nullptr;
        const char* why = g_modalRuns[depth_].askerCheck;
        *mark = g_modalRuns[depth_].askerMark;
        g_modalRuns[depth_].askerCheck = nullptr;
        g_modalRuns[depth_].askerMark = nullptr;
        return why;
    }
    void Drop(const char* why) {
        if (g_modalRuns.size() <= depth_) return;
        g_modalRuns[depth_].running = false;
        if (!g_modalRuns[depth_].droppedBy) g_modalRuns[depth_].droppedBy = why;
    }

private:
    std::size_t depth_;
};

bool ActivatableAfterHide(CHUDWindow* dialog, void*) {
    return dialog->IsVisible() && !dialog->IsThroughOver() && dialog->CanFocus();
}

// A window the player closes: its layout gives it "CanClose".
bool IsCloseable(const CHUDWindow* window) {
    bool closeable = false;
    return window->GetPropDynamic().GetBool("CanClose", closeable) && closeable;
}

// The dialog of the screen that holds the keys as a box is opened: the window whose question the box is.
CHUDDialog* AskingDialog(CHUDDesktop* screen, const CHUDDialog* box) {
    CHUDWindow* window = screen ? screen->GetFocusWindow() : nullptr;
    while (window && window->GetParent()) window = window->GetParent();
    if (!window || window == box || !screen->IsDialog(window) || !window->IsVisibleInTree()) return nullptr;
    return window->AsHUDDialog();
}

// Whether the window is shown and is one of the group's, or shows a page of the group (a shown window in it
// marked so): a tab or label that merely names the group makes no window of it.
bool ShowsGroupWindow(const CHUDWindow* window, const char* mark) {
    if (!window || !window->IsVisible()) return false;
    if (HUDSession::IsGroupWindow(*window, mark)) return true;
    const auto* container = dynamic_cast<const CHUDContainer*>(window);
    if (!container) return false;
    for (const CHUDWindow* child : container->GetChildren())
        if (ShowsGroupWindow(child, mark)) return true;
    return false;
}

} // namespace

void CHUDDialog::DropModalRuns(const char* why) {
    // Innermost first: each box leaves its screen's modal stack and hides before the one around it.
    for (std::size_t i = g_modalRuns.size(); i-- > 0;) {
        if (i >= g_modalRuns.size() || !g_modalRuns[i].running) continue;
        g_modalRuns[i].running = false;
        g_modalRuns[i].droppedBy = why;
        CHUDDialog* dialog = g_modalRuns[i].dialog;
        std::weak_ptr<const char> alive = dialog->GetLifeToken();
        if (dialog->desktop_) dialog->desktop_->EndModal(dialog);
        if (!alive.expired()) dialog->Show(0);
    }
}

void CHUDDialog::BindToSession(bool deleteWhenEnded, CHUDWindow* asker) {
    sessionBound_ = true;
    deleteWhenEnded_ = deleteWhenEnded;
    session_ = HUDSession::Current();
    group_ = HUDSession::Group();
    while (asker && asker->GetParent()) asker = asker->GetParent();
    asker_ = asker;
    askerAlive_ = asker ? asker->GetLifeToken() : std::weak_ptr<const char>();
    const auto staleOrThis = [this](const auto& bound) { return bound.second.expired() || bound.first == this; };
    g_sessionWindows.erase(std::remove_if(g_sessionWindows.begin(), g_sessionWindows.end(), staleOrThis),
                           g_sessionWindows.end());
    g_sessionWindows.emplace_back(this, GetLifeToken());
}

bool CHUDDialog::IsSessionEnded() const {
    if (!sessionBound_) return false;
    if (session_ != HUDSession::Current()) return true;
    // A group left ends what a window of the group asked: that window has closed with it.
    return group_ != HUDSession::Group() && asker_ && (askerAlive_.expired() || !asker_->IsVisibleInTree());
}

void CHUDDialog::CloseEndedSessionWindows(const char* why) {
    g_sessionWindowsDue = nullptr;
    const auto bound = g_sessionWindows;
    for (const auto& [window, alive] : bound) {
        if (alive.expired() || !window->IsSessionEnded()) continue;
        if (window->IsVisible())
            CHUDManager_Instance().ConsolePrint(
                ("A window of an ended session closes (" + std::string(why) + "): " + window->GetWindowName()).c_str());
        window->sessionBound_ = false;
        window->EndWithSession();
    }
    g_sessionWindows.erase(std::remove_if(g_sessionWindows.begin(), g_sessionWindows.end(),
                                          [](const auto& b) { return b.second.expired() || !b.first->sessionBound_; }),
                           g_sessionWindows.end());
}

void CHUDDialog::EndWithSession() {
    const std::weak_ptr<const char> alive = GetLifeToken();
    Close();
    if (!alive.expired() && deleteWhenEnded_) SetDeleteLater(1);
}

void CHUDDialog::CloseEndedSessionWindowsLater(const char* why) {
    g_sessionWindowsDue = why;
}

void CHUDDialog::CloseEndedSessionWindowsIfDue() {
    if (g_sessionWindowsDue) CloseEndedSessionWindows(g_sessionWindowsDue);
}

void CHUDDialog::CheckModalAskers(const char* why, const char* groupMark) {
    for (ModalRun& run : g_modalRuns)
        if (run.running) {
            run.askerCheck = why;
            run.askerMark = groupMark;
        }
}

bool CHUDDialog::IsModalRunning() {
    for (const ModalRun& run : g_modalRuns)
        if (run.running) return true;
    return false;
}
void CHUDDialog::SetDialogHost(IHUDDialogHost* host) {
    g_dialogHost = host;
}

CHUDDialog::CHUDDialog(CHUDWindow* parent, int id, const HUD_RECT& rect) : CHUDDialog(kTypeId, parent, id, rect) {}

CHUDDialog::CHUDDialog(int typeId, CHUDWindow* parent, int id, const HUD_RECT& rect)
    : CHUDContainer(typeId, parent, id, rect) {
    SetSplitStyle(CHUDRes_Instance().GetSplitStyle(kDialogSplitStyleId));
}

CHUDDialog::~CHUDDialog() {
    if (caption_) CHUDManager_Instance().ReleaseTextBlock(caption_);
    caption_ = nullptr;
}

void CHUDDialog::SetSize(const HUD_SIZE& size) {
    MarkDrawChanged();
    CHUDWindow::SetSize(size);
    background_.SetSize(GetSize());
}

void CHUDDialog::UpdateBackground() {
    background_.SetStyle(GetSplitStyle());
    background_.SetSize(GetSize());
}

void CHUDDialog::Show(int flag) {
    if (flag) {
        if (visible_) return;
        if (g_dialogHost && !g_dialogHost->IsDialogAllowed(this)) return;
        visible_ = 1;
        HUDMarkChanged();
        CHUDDialog* from = AskingDialog(desktop_, this);
        shownFrom_ = from;
        shownFromAlive_ = from ? from->GetLifeToken() : std::weak_ptr<const char>();
        // A window the player closes (its layout's "CanClose") opened from another such window (the mail
        // viewer from the mail box; not from a bar or the chat input, which keep their own use of the keys):
        // the keys go back to that one when this one hides.
        CHUDWindow* focus = desktop_ && !throughOver_ ? desktop_->GetFocusWindow() : nullptr;
        const bool opened =
            focus && focus != this && desktop_->IsDialog(focus) && IsCloseable(this) && IsCloseable(focus);
        opener_ = opened ? focus : nullptr;
        openerAlive_ = opened ? focus->GetLifeToken() : std::weak_ptr<const char>();
        Activate();
        if (loaded_) OnShow();
        return;
    }
    if (!visible_) return;
    visible_ = 0;
    HUDMarkChanged();
    if (desktop_ && !throughOver_) {
        const std::vector<CHUDWindow*>& modals = desktop_->GetModalStack();
        CHUDWindow* question = modals.empty() ? nullptr : modals.back();
        CHUDWindow* focus = desktop_->GetFocusWindow();
        if (question && question != this) {
            // A modal question runs: it keeps the keys, whatever closes behind it.
            if (!focus || !question->Holds(focus)) desktop_->SetFocusWindow(question);
        } else if (focus && !Holds(focus) && focus->IsVisibleInTree()) {
            // Another shown window has the keys (a mission timer that ends, a box closed by a message while
            // the player types): they stay with it.
        } else {
            // Back to the window it was opened from (the mail box under its mail viewer), so that the next
            // Escape closes that one; else the first dialog that can take the keys.
            CHUDWindow* opener = !openerAlive_.expired() && desktop_->IsDialog(opener_) ? opener_ : nullptr;
            CHUDWindow* next = opener && ActivatableAfterHide(opener, nullptr)
                                   ? opener
                                   : desktop_->FindDialogIf(&ActivatableAfterHide, nullptr, false);
            desktop_->ActivateDialog(next);
        }
        opener_ = nullptr;
        openerAlive_.reset();
    }
    if (loaded_) OnHide();
}

void CHUDDialog::Activate() {
    if (desktop_ && !throughOver_) desktop_->ActivateDialog(this);
}

void CHUDDialog::OnActivate() {
    if (g_dialogHost) g_dialogHost->NotifyDialogActivated(this);
}

void CHUDDialog::OnLoad() {
    CHUDEventArgs args(this, id_, HUDEvent::Load);
    FireEvent(HUDEvent::Load, args);
}

void CHUDDialog::OnShow() {
    Announce(true);
}
void CHUDDialog::OnHide() {
    Announce(false);
}

void CHUDDialog::Announce(bool shown) {
    std::int32_t sound = 0;
    if (props_.GetInt(shown ? "Sound_Show" : "Sound_Hide", sound)) CHUDManager_Instance().PlaySound(sound);
    if (desktop_) desktop_->OnDialogShowHide(this, shown);
    const int id = shown ? HUDEvent::Show : HUDEvent::Hide;
    CHUDEventArgs args(this, id_, id);
    FireEvent(id, args, true);
}

int CHUDDialog::ShowModal() {
    // The box is the question of the window that had the keys: a group left ends it when that window closed, or
    // when that window is, or shows a page that is, one of the group's (marked so, HUDSession::MarkGroupWindow).
    CHUDDialog* asker = AskingDialog(desktop_, this);
    const std::weak_ptr<const char> askerAlive = asker ? asker->GetLifeToken() : std::weak_ptr<const char>();
    if (!desktop_ || !desktop_->BeginModal(this)) return HUDRC_UNKNOWN;
    ModalRunEntry run(this);
    result_ = HUDRC_UNKNOWN;
    answerDropped_ = false;
    const std::uint32_t session = HUDSession::Current();
    std::weak_ptr<const char> alive = GetLifeToken();
    Show(1);
    if (alive.expired()) return HUDRC_UNKNOWN;
    if (!visible_) {
        // A rule keeps the dialog hidden: nothing could ever end the run.
        desktop_->EndModal(this);
        return HUDRC_UNKNOWN;
    }
    CHUDManager_Instance().Reactivate();
    while (run.Running() && !alive.expired()) {
        if (CHUDManager_Instance().RunFrame() == 0) {
            if (!alive.expired() && desktop_) desktop_->EndModal(this);
            // The application quits: every run ends.
            for (ModalRun& each : g_modalRuns) each.running = false;
            break;
        }
        const char* mark = nullptr;
        if (const char* why = run.TakeAskerCheck(&mark)) {
            const bool closed = asker && (askerAlive.expired() || !asker->IsVisibleInTree());
            const bool ofGroup = mark && asker && !askerAlive.expired() && ShowsGroupWindow(asker, mark);
            if (closed || ofGroup) run.Drop(why);
        }
    }
    if (alive.expired()) return HUDRC_UNKNOWN; // destroyed during its own run
    // However the run ended (a screen switch may cancel it first), an answer after its session is no one's.
    const char* why = run.DroppedBy();
    if (!why && HUDSession::Current() != session) why = "its session ended";
    if (why) {
        // Its session has ended (or the window that asked it has gone with the group it belonged to): whatever
        // was typed or chosen is answered to no one.
        answerDropped_ = true;
        result_ = HUDRC_UNKNOWN;
        CHUDManager_Instance().ConsolePrint(
            ("A box of an ended session answers nothing (" + std::string(why) + "): " + GetWindowName()).c_str());
    }
    Show(0);
    if (alive.expired()) return HUDRC_UNKNOWN;
    if (desktop_) desktop_->EndModal(this);
    return why ? HUDRC_UNKNOWN : result_;
}

void CHUDDialog::OnOK() {
    if (EndRunsOf(this) && desktop_) desktop_->EndModal(this);
    result_ = HUDRC_OK;
    Show(0);
}

void CHUDDialog::OnCancel() {
    if (EndRunsOf(this) && desktop_) desktop_->EndModal(this);
    result_ = HUDRC_CANCEL;
    Show(0);
}

void CHUDDialog::ShowExclusive() {
    exclusive_ = 1;
    Show(1);
}

void CHUDDialog::Close() {
    HUDMarkChanged();
    exclusive_ = 0;
    Show(0);
}

void CHUDDialog::CloseExclusive() {
    Close();
}

bool CHUDDialog::HitTestCaption(const HUD_POSITION& point) {
    HUD_RECT band = GetCaptionBand();
    band.pos += rect_.pos;
    return band.Contains(point);
}

HUD_RECT CHUDDialog::GetCaptionBand() {
    UpdateBackground();
    return background_.GetPieceRect(0, 1);
}

void CHUDDialog::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    UpdateBackground();
    int state = kHUDStateNormal;
    if (context.drawState == kHUDStateDisable || !enabled_)
        state = kHUDStateDisable;
    else if (GetFocus())
        state = kHUDStateFocus;
    background_.SetState(state);
    const CHUDColorStyle* colours = GetColorStyle();
    const std::uint32_t colour = colours ? colours->colors[0][state] : 0xFFFFFFFF;
    const HUD_POSITION at = GetScreenPos();
    background_.Draw(at, context.clip);
    if (caption_) {
        caption_->SetSize(HUD_SIZE(GetSize().width, background_.GetPieceRect(0, 1).size.height));
        caption_->SetColor(colour);
        HUD_RECT clip = GetScreenRect();
        if (CHUDRenderer::ClipRect(clip, context.clip)) caption_->Draw(at, clip);
    }
    DrawChildren(context);
}

void CHUDDialog::OnDeviceLost() {
    CHUDContainer::OnDeviceLost();
}
void CHUDDialog::OnDeviceReset() {
    CHUDContainer::OnDeviceReset();
}
void CHUDDialog::SetAlpha(int alpha) {
    MarkDrawChanged();
    const std::uint32_t top = static_cast<std::uint32_t>(alpha & 0xFF) << 24;
    background_.SetColor((background_.GetColor() & 0x00FFFFFFu) | top);
}

void CHUDDialog::SetCaption(const std::wstring& text) {
    MarkDrawChanged();
    if (!caption_) {
        caption_ = CHUDManager_Instance().CreateTextBlock(__FILE__, __LINE__);
        if (!caption_) return;
        if (const CHUDFontStyle* font = GetFontStyle()) caption_->SetFont(*font);
        caption_->SetFormat(CHUDTextBlock::kCaptionFormat);
    }
    caption_->SetText(text);
}

const std::wstring& CHUDDialog::GetCaption() const {
    static const std::wstring empty;
    return caption_ ? caption_->GetText() : empty;
}

void CHUDDialog::SetCaption(const char* utf8) {
    MarkDrawChanged();
    SetCaption(utf8 ? platform::Utf8ToWide(utf8) : std::wstring());
}

void CHUDDialog::AlignChild(CHUDWindow* child, int flags) {
    if (!child) return;
    UpdateBackground();
    const HUD_SIZE area = background_.GetPieceRect(1, 1).size;
    const HUD_SIZE size = child->GetSize();
    HUD_POSITION p = child->GetPos();
    if (flags & kAlignCenterX)
        p.x = (area.width - size.width) / 2;
    else if (flags & kAlignRight)
        p.x = area.width - size.width;
    else if (flags & kAlignLeft)
        p.x = 0;
    if (flags & kAlignCenterY)
        p.y = (area.height - size.height) / 2;
    else if (flags & kAlignBottom)
        p.y = area.height - size.height;
    else if (flags & kAlignTop)
        p.y = 0;
    child->SetPos(p);
}

void CHUDDialog::AlignToScreen(int flags) {
    const HUD_SIZE& screen = CHUDManager_Instance().GetScreenSize();
    const HUD_SIZE size = GetSize();
    HUD_POSITION p = rect_.pos;
    if (flags & kAlignCenterX)
        p.x = (screen.width - size.width) / 2;
    else if (flags & kAlignRight)
        p.x = screen.width - size.width;
    else if (flags & kAlignLeft)
        p.x = 0;
    if (flags & kAlignCenterY)
        p.y = (screen.height - size.height) / 2;
    else if (flags & kAlignBottom)
        p.y = screen.height - size.height;
    else if (flags & kAlignTop)
        p.y = 0;
    SetPos(p);
}

void CHUDDialog::MoveToRandomPos() {
    MarkDrawChanged();
    static Ranmar generator = [] {
        Ranmar r;
        r.SeedFromClock();
        return r;
    }();
    const HUD_SIZE surface = CHUDManager_Instance().QuerySurfaceSize();
    const HUD_SIZE size = GetSize();
    const int rangeX = surface.width - size.width;
    const int rangeY = surface.height - size.height;
    const int x = rangeX > 0 ? generator.Below(rangeX) : 0;
    const int y = rangeY > 0 ? generator.Below(rangeY) : 0;
    SetPos(HUD_POSITION(x, y));
}

void CHUDDialog::AttachStateStore(CHUDStateStore* store) {
    stateStore_.reset(store);
    defaultRect_.Init(rect_.pos, GetSize());
}

int CHUDDialog::LoadState() {
    if (!stateStore_) return 0;
    SetPos(defaultRect_.pos);
    SetSize(defaultRect_.size);
    int x = 0, y = 0, w = 0, h = 0;
    if (!stateStore_->PopInt(x) || !stateStore_->PopInt(y)) return 1;
    SetPos(HUD_POSITION(x, y));
    if (!stateStore_->PopInt(w) || !stateStore_->PopInt(h)) return 1;
    SetSize(HUD_SIZE(w, h));
    return 1;
}

void CHUDDialog::SaveState() {
    if (!stateStore_) return;
    stateStore_->PushInt(rect_.pos.x);
    stateStore_->PushInt(rect_.pos.y);
    stateStore_->PushInt(GetSize().width);
    stateStore_->PushInt(GetSize().height);
}
