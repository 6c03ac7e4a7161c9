/*
 * Keeps one screen's dialogs, popups, overlays and modal runs, and decides which window gets a
 * mouse message, a key, an update or a draw. The dialog list runs back to front, so drawing walks
 * it forwards and hit tests backwards; popups draw above dialogs, and overlays last. Mouse input
 * goes to a capturing window first, otherwise to the window FindTargetWindow picks, with the point
 * made local to it. Handlers may destroy windows, so update and device loops walk copies and check
 * membership, and activation watches a life token. Detach and ForgetWindowEverywhere both use
 * DropReferencesInto to clear stored pointers into a window that leaves.
 */
#include "hudlib/HUDDesktop.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDDrawUnit.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDWindow.h"

namespace {

// Every screen alive, for windows that are destroyed behind a screen's back. The first screen made
// creates the list and the last screen destroyed frees it, so no list is left when a module unloads; with
// no screen alive there is no list, and a window destroyed then (even during static destruction) has no
// screen to tell.
std::vector<CHUDDesktop*>* g_liveScreens = nullptr;

// A null window counts as not contained, so callers such as RemoveDialog can pass one unchecked.
bool Contains(const std::vector<CHUDWindow*>& list, const CHUDWindow* window) {
    return window && std::find(list.begin(), list.end(), window) != list.end();
}

// Compares pointers without touching the window and removes every occurrence. For modal_ this ends
// all runs of a dialog at once, where EndModal ends one.
void Erase(std::vector<CHUDWindow*>& list, const CHUDWindow* window) {
    list.erase(std::remove(list.begin(), list.end(), window), list.end());
}

// Gives null for a null window, and callers must expect null for a listed window too, since the
// lists hold plain CHUDWindow pointers.
CHUDDialog* AsDialog(CHUDWindow* window) {
    return window ? window->AsHUDDialog() : nullptr;
}

} // namespace

// Registering here is what lets ForgetWindowEverywhere reach this screen.
CHUDDesktop::CHUDDesktop(int screenId, const char* name) : screenId_(screenId), name_(name ? name : "") {
    if (!g_liveScreens) g_liveScreens = new std::vector<CHUDDesktop*>();
    g_liveScreens->push_back(this);
}

// The screen leaves the live list before it deletes its windows, so a ForgetWindowEverywhere made
// while they die no longer reaches this half-destroyed object.
CHUDDesktop::~CHUDDesktop() {
    if (g_liveScreens) {
        auto& live = *g_liveScreens;
        live.erase(std::remove(live.begin(), live.end(), this), live.end());
        if (live.empty()) {
            delete g_liveScreens;
            g_liveScreens = nullptr;
        }
    }
    if (CHUDInput* input = CHUDInput_Existing()) input->OnScreenGone(this);
    hover_ = focus_ = previousFocus_ = capture_ = popupOwner_ = popupReturnFocus_ = nullptr;
    // The lists are swapped into locals so that the members are already empty while the windows
    // are deleted; code that asks the screen during that time finds nothing.
    std::vector<CHUDWindow*> dialogs, overlays, popups;
    dialogs.swap(dialogs_);
    overlays.swap(overlays_);
    popups.swap(popups_);
    modal_.clear();
    // Popups are not owned here: one that is not also a dialog just loses its link to this screen,
    // and one that has moved to another screen keeps its new link. This runs before the deletes,
    // while the popup pointers can still be followed.
    for (CHUDWindow* popup : popups)
        if (popup->GetDesktop() == this && !Contains(dialogs, popup)) popup->SetDesktop(nullptr);
    for (CHUDWindow* dialog : dialogs) delete dialog;
    for (CHUDWindow* overlay : overlays) delete overlay;
}

// For a window that is being destroyed. All live screens are told, not just the window's own,
// because another one may still hold a pointer into it.
void CHUDDesktop::ForgetWindowEverywhere(CHUDWindow* window) {
    if (g_liveScreens)
        for (CHUDDesktop* screen : std::vector<CHUDDesktop*>(*g_liveScreens)) screen->DropReferencesInto(window, true);
    if (CHUDInput* input = CHUDInput_Existing()) input->OnWindowGone(window);
}

// Clears what points at the window or into it. With destroyed false the window lives on and gets
// its leave and focus-loss calls; with true those calls are left out. Each pointer is cleared
// before its handler runs, so a handler that asks the screen sees the new state.
void CHUDDesktop::DropReferencesInto(CHUDWindow* window, bool destroyed) {
    HUDMarkChanged();
    if (!window) return;
    if (capture_ && window->Holds(capture_)) capture_ = nullptr;
    if (hover_ && window->Holds(hover_)) {
        CHUDWindow* old = hover_;
        hover_ = nullptr;
        if (!destroyed) old->OnMouseLeave();
    }
    if (focus_ && window->Holds(focus_)) {
        CHUDWindow* old = focus_;
        focus_ = nullptr;
        // A detached window may still be remembered as the previous focus; a destroyed one may
        // not, or the pointer would dangle.
        previousFocus_ = destroyed ? nullptr : old;
        if (!destroyed) old->SetFocus(0);
    }
    if (destroyed && previousFocus_ && window->Holds(previousFocus_)) previousFocus_ = nullptr;
    if (popupReturnFocus_ && window->Holds(popupReturnFocus_)) popupReturnFocus_ = nullptr;
    popups_.erase(std::remove_if(popups_.begin(), popups_.end(), [window](CHUDWindow* p) { return window->Holds(p); }),
                  popups_.end());
    if (popupOwner_ && window->Holds(popupOwner_)) {
        // The popups were opened from inside the window: they go with it.
        popupOwner_ = nullptr;
        ClosePopups();
    }
    if (destroyed) {
        // Update compares this count to learn whether its copied lists may hold windows that have
        // left. For a window that is not destroyed, Detach does the counting and the erasing
        // itself.
        ++removals_;
        Erase(modal_, window);
        Erase(dialogs_, window);
        Erase(overlays_, window);
    }
}

// ---------------------------------------------------------------------------------------------------
// Content

void CHUDDesktop::Reorder() {
    HUDMarkChanged();
    // Ordinary dialogs go first, and so lowest, and stay-on-top ones after them, with the order
    // inside each group kept: A, T, B with T on top becomes A, B, T.
    std::stable_partition(dialogs_.begin(), dialogs_.end(), [](CHUDWindow* w) { return !w->IsStayOnTop(); });
    // A question asked while another runs draws above it, whatever either's layer: the runs after the first
    // go on top, the later above the earlier.
    for (std::size_t i = 1; i < modal_.size(); ++i) {
        // With modal runs M1, M2 and dialogs M2, A, M1, just M2 moves, giving A, M1, M2; the first
        // run stays where its layer put it. A modal dialog need not be in the dialog list, and is
        // then passed over.
        auto it = std::find(dialogs_.begin(), dialogs_.end(), modal_[i]);
        if (it == dialogs_.end()) continue;
        dialogs_.erase(it);
        dialogs_.push_back(modal_[i]);
    }
}

// Refuses null, a window already listed and an id another dialog holds; id -1 may be shared by
// many. On 1 the screen owns the window and deletes it in its destructor, on 0 it stays with the
// caller.
int CHUDDesktop::AddDialog(CHUDWindow* window) {
    HUDMarkChanged();
    if (!window || Contains(dialogs_, window)) return 0;
    if (window->GetID() != -1)
        for (CHUDWindow* dialog : dialogs_)
            if (dialog->GetID() == window->GetID()) return 0;
    window->SetDesktop(this);
    dialogs_.push_back(window);
    // One less than the current count cannot equal it, even when it wraps below zero, so the next
    // Update does search the list.
    deleteLaterSeen_ = CHUDDialog::GetDeleteLaterMarks() - 1; // it may have been marked before it came
    Reorder();
    return 1;
}

// With destroy false the window is handed back alive, with no screen. Detach comes before the
// delete so that leave and focus handlers run on a whole window.
void CHUDDesktop::RemoveDialog(CHUDWindow* window, bool destroy) {
    HUDMarkChanged();
    if (!Contains(dialogs_, window)) return;
    Detach(window);
    if (destroy) delete window;
}

// The window must not be null. References are dropped while it still has its desktop and its place
// in the list, so handlers called on the way can still use both; the link and the list entry go
// afterwards.
void CHUDDesktop::Detach(CHUDWindow* window) {
    HUDMarkChanged();
    DropReferencesInto(window, false);
    CHUDInput_Instance().OnWindowGone(window);
    Erase(modal_, window);
    window->SetDesktop(nullptr);
    ++removals_;
    Erase(dialogs_, window);
}

// The screen takes ownership. A window must be added just once, because each entry is drawn and
// later deleted. Overlays take no part in the hit tests or the searches by name and id.
int CHUDDesktop::AddOverlay(CHUDWindow* window) {
    HUDMarkChanged();
    if (!window) return 0;
    overlays_.push_back(window);
    return 1;
}

// Looks at the dialogs themselves and not at their children. The search runs from the back, so of
// two dialogs with the same name the lower one is found.
CHUDWindow* CHUDDesktop::FindDialog(const char* name) const {
    if (!name) return nullptr;
    for (CHUDWindow* dialog : dialogs_)
        if (dialog->GetWindowName() == name) return dialog;
    return nullptr;
}

// Several dialogs may carry -1, so it identifies none of them and finds nothing.
CHUDWindow* CHUDDesktop::FindDialogById(int id) const {
    if (id == -1) return nullptr;
    for (CHUDWindow* dialog : dialogs_)
        if (dialog->GetID() == id) return dialog;
    return nullptr;
}

bool CHUDDesktop::IsDialog(const CHUDWindow* window) const {
    return Contains(dialogs_, window);
}
bool CHUDDesktop::IsPopup(const CHUDWindow* window) const {
    return Contains(popups_, window);
}
bool CHUDDesktop::IsModal(const CHUDWindow* dialog) const {
    return Contains(modal_, dialog);
}

// fromTop starts with the frontmost dialog, otherwise the search starts at the back. It walks the
// live list, so the predicate must not add, remove or raise dialogs.
CHUDWindow* CHUDDesktop::FindDialogIf(bool (*predicate)(CHUDWindow*, void*), void* user, bool fromTop) const {
    if (!predicate) return nullptr;
    if (fromTop) {
        for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it)
            if (predicate(*it, user)) return *it;
    } else {
        for (CHUDWindow* dialog : dialogs_)
            if (predicate(dialog, user)) return dialog;
    }
    return nullptr;
}

void CHUDDesktop::ForEachDialog(void (*function)(CHUDWindow*, void*), void* user) {
    if (!function) return;
    // The copy lets the function raise, add or remove dialogs without disturbing the loop; dialogs
    // added meanwhile are not visited.
    const std::vector<CHUDWindow*> copy = dialogs_;
    for (CHUDWindow* dialog : copy)
        if (IsDialog(dialog)) // skip dialogs an earlier call removed
            function(dialog, user);
}

// The parameters fit ForEachDialog, with the one dialog to leave shown as the user value. A dialog
// in a modal run stays visible too, because its run would go on blocking input while it was
// hidden.
void CHUDDesktop::HideDialogUnlessKept(CHUDWindow* dialog, void* kept) {
    if (!dialog || dialog == kept || !dialog->IsVisible()) return;
    CHUDDesktop* screen = dialog->GetDesktop();
    if (screen && screen->IsModal(dialog)) return;
    dialog->Show(0);
}

// All dialogs are compared before any is searched inside, so a dialog's own name wins over a child
// of the same name in a lower dialog. FindWindowByID works the same way.
CHUDWindow* CHUDDesktop::FindWindowByName(const std::string& name) {
    if (CHUDWindow* dialog = FindDialog(name.c_str())) return dialog;
    for (CHUDWindow* dialog : dialogs_)
        if (CHUDWindow* found = dialog->FindWindowByName(name)) return found;
    return nullptr;
}

CHUDWindow* CHUDDesktop::FindWindowByID(int id) {
    if (id == -1) return nullptr;
    if (CHUDWindow* dialog = FindDialogById(id)) return dialog;
    for (CHUDWindow* dialog : dialogs_)
        if (CHUDWindow* found = dialog->FindWindowByID(id)) return found;
    return nullptr;
}

// Gives the window back when it is a dialog here or is found inside one, otherwise null. Popups
// and overlays are not searched.
CHUDWindow* CHUDDesktop::FindWindow(CHUDWindow* window) {
    if (IsDialog(window)) return window;
    for (CHUDWindow* dialog : dialogs_)
        if (CHUDWindow* found = dialog->FindWindow(window)) return found;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Focus, hover, activation

int CHUDDesktop::SetFocusWindow(CHUDWindow* window) {
    HUDMarkChanged();
    previousFocus_ = focus_;
    CHUDWindow* old = focus_;
    // Stored before the calls below, so the window losing focus already sees the new holder.
    // Focusing the current holder again sends it 0 and then 1, and makes it the previous focus as
    // well.
    focus_ = window;
    if (old) old->SetFocus(0);
    if (window) window->SetFocus(1);
    return 1;
}

void CHUDDesktop::ClearFocus() {
    HUDMarkChanged();
    previousFocus_ = focus_;
    CHUDWindow* old = focus_;
    focus_ = nullptr;
    if (old) old->SetFocus(0);
}

int CHUDDesktop::SetHoverWindow(CHUDWindow* window, CHUDMouseMsg& msg) {
    // Moves inside the same window stop here, so it does not get a leave and an enter for each of
    // them.
    if (window == hover_) return 1;
    CHUDWindow* old = hover_;
    hover_ = window;
    if (old) old->OnMouseLeave();
    // The leave handler may have moved the hover or destroyed the new window, which clears hover_,
    // so the window is entered only if it is still the hovered one.
    if (window && hover_ == window) window->OnMouseEnter(msg);
    return 1;
}

void CHUDDesktop::ClearHover() {
    CHUDWindow* old = hover_;
    hover_ = nullptr;
    if (old) old->OnMouseLeave();
}

int CHUDDesktop::BringToFront(CHUDWindow* dialog) {
    HUDMarkChanged();
    if (!dialog) return 0;
    // OnActivate may destroy the dialog. The token shows that without touching it, and has to be
    // taken before the call.
    std::weak_ptr<const char> alive = dialog->GetLifeToken();
    if (CHUDDialog* d = AsDialog(dialog)) d->OnActivate();
    // A dialog that cannot be moved is activated but keeps its place in the order; the result is 0
    // then as well.
    if (alive.expired() || !dialog->IsMoveable()) return 0;
    return RaiseDialog(dialog);
}

int CHUDDesktop::ActivateDialog(CHUDWindow* dialog) {
    if (!dialog) {
        ClearFocus();
        return 1;
    }
    SetFocusWindow(dialog);
    BringToFront(dialog);
    return 1;
}

// Front means the front of the dialog's own layer: raising A in A, B, T, with T staying on top,
// gives B, T, A and, after Reorder, B, A, T. Nested modal dialogs still end up above it.
int CHUDDesktop::RaiseDialog(CHUDWindow* dialog) {
    auto it = std::find(dialogs_.begin(), dialogs_.end(), dialog);
    const bool found = it != dialogs_.end();
    if (found) {
        dialogs_.erase(it);
        dialogs_.push_back(dialog);
    }
    Reorder();
    return found ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------------
// Modality

int CHUDDesktop::BeginModal(CHUDWindow* dialog) {
    HUDMarkChanged();
    if (!dialog) return 0;
    // The run is entered before OnActivate, so the handler already sees the dialog as modal. The
    // same dialog may be entered more than once, and EndModal then ends one run at a time.
    modal_.push_back(dialog);
    std::weak_ptr<const char> alive = dialog->GetLifeToken();
    if (CHUDDialog* d = AsDialog(dialog)) d->OnActivate();
    if (alive.expired()) return 0;
    // RaiseDialog reorders by itself. A dialog that cannot be moved needs Reorder just when it is
    // nested, since the first run gets no special place.
    if (dialog->IsMoveable())
        RaiseDialog(dialog);
    else if (modal_.size() > 1)
        Reorder();
    // FindTargetWindow tries popups before the modal dialog, so one left open would still take the
    // mouse during the run.
    ClosePopups();
    return 1;
}

// Matches this exact window, not what lies inside it, unlike DropReferencesInto. It serves windows
// that stop being modal or a popup but live on, so their handlers are called.
void CHUDDesktop::ForgetHoverAndFocus(CHUDWindow* window) {
    if (hover_ == window) {
        hover_ = nullptr;
        window->OnMouseLeave();
    }
    if (focus_ == window) {
        previousFocus_ = window;
        focus_ = nullptr;
        window->SetFocus(0);
    }
}

int CHUDDesktop::EndModal(CHUDWindow* dialog) {
    HUDMarkChanged();
    // Searching from the back ends the latest run when a dialog is entered more than once.
    auto it = std::find(modal_.rbegin(), modal_.rend(), dialog);
    if (!dialog || it == modal_.rend()) return 0;
    // A reverse iterator's base lies one past its element, hence the step before base(). In A, B,
    // A the search stops at the last A, and this erases index 2.
    modal_.erase(std::next(it).base());
    ForgetHoverAndFocus(dialog);
    return 1;
}

// A hidden exclusive dialog does not count. A result other than null makes the input functions
// that ask confine themselves to exclusive dialogs.
CHUDDialog* CHUDDesktop::GetTopExclusiveDialog() const {
    for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it) {
        if (!(*it)->IsVisible()) continue;
        CHUDDialog* d = AsDialog(*it);
        if (d && d->IsExclusive()) return d;
    }
    return nullptr;
}

void CHUDDesktop::CancelModals() {
    // OnCancel may end runs and so change modal_, hence the copy. Either list is enough for the
    // check, because a modal dialog need not be among the dialogs; one that has left both is not
    // touched.
    const std::vector<CHUDWindow*> copy = modal_;
    for (CHUDWindow* dialog : copy)
        if (IsDialog(dialog) || IsModal(dialog)) dialog->OnCancel();
}

void CHUDDesktop::CloseExclusiveDialogs() {
    // Gives each exclusive dialog, visible or not, an Escape key press (virtual key 27) directly,
    // past focus and popups, so that its own key handling decides what happens. The copy and the
    // check allow for dialogs that leave on the way.
    const std::vector<CHUDWindow*> copy = dialogs_;
    for (CHUDWindow* window : copy) {
        if (!IsDialog(window)) continue;
        CHUDDialog* d = AsDialog(window);
        if (!d || !d->IsExclusive()) continue;
        CHUDKeyMsg escape;
        escape.virtualKey = 27;
        d->OnKeyDown(escape);
    }
}

// ---------------------------------------------------------------------------------------------------
// Popups

int CHUDDesktop::ShowPopup(CHUDWindow* window, CHUDWindow* owner, bool closeOthers) {
    HUDMarkChanged();
    if (!window) return 0;
    // Closing comes first because it gives the focus back; the window that then holds it is the
    // one remembered for this popup.
    if (closeOthers) ClosePopups();
    window->SetDesktop(this);
    if (!Contains(popups_, window)) popups_.push_back(window);
    // Has to be read before the next line moves the focus to the popup. ClosePopups returns the
    // focus there if that window is still a dialog.
    popupReturnFocus_ = focus_;
    SetFocusWindow(window);
    popupOwner_ = owner;
    return 1;
}

// Takes out a single popup without destroying it. Unlike ClosePopups it does not hand the focus
// back; if the popup had it, nothing has it afterwards.
int CHUDDesktop::RemovePopup(CHUDWindow* window) {
    HUDMarkChanged();
    if (!Contains(popups_, window)) return 0;
    ++removals_;
    Erase(popups_, window);
    ForgetHoverAndFocus(window);
    return 1;
}

void CHUDDesktop::ClosePopups() {
    HUDMarkChanged();
    if (popups_.empty()) return;
    ++removals_;
    // The popups are dropped, not deleted. List, return focus and owner are all cleared before the
    // focus moves, so a focus handler that calls ClosePopups again finds nothing to do.
    popups_.clear();
    CHUDWindow* back = popupReturnFocus_;
    popupReturnFocus_ = nullptr;
    popupOwner_ = nullptr;
    // The window may have left the dialog list since the popup opened. IsDialog just compares
    // pointers, so it can be asked before the window is used.
    if (back && IsDialog(back))
        SetFocusWindow(back);
    else
        ClearFocus();
}

// A window can give up just its own capture; a late release by an earlier holder does not take it
// from the present one.
void CHUDDesktop::ReleaseCaptureWindow(CHUDWindow* window) {
    if (capture_ && capture_ == window) capture_ = nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Per frame and device

void CHUDDesktop::Update() {
    // Windows of a session that has ended close before anything else of the frame.
    CHUDDialog::CloseEndedSessionWindowsIfDue();
    // Dialogs marked for deletion go first (looked for only when a dialog was marked since).
    const std::uint32_t marks = CHUDDialog::GetDeleteLaterMarks();
    const bool lookForMarked = marks != deleteLaterSeen_;
    // Stored before the deletes below, so a dialog marked while they run changes the count again
    // and is found in the next frame.
    deleteLaterSeen_ = marks;
    const std::vector<CHUDWindow*> marked = [this, lookForMarked] {
        if (!lookForMarked) return std::vector<CHUDWindow*>();
        std::vector<CHUDWindow*> list;
        for (CHUDWindow* window : dialogs_) {
            CHUDDialog* d = AsDialog(window);
            if (d && d->IsDeleteLater()) list.push_back(window);
        }
        return list;
    }();
    for (CHUDWindow* window : marked) {
        // Deleting one marked dialog may have removed another one in the list.
        if (!IsDialog(window)) continue;
        Detach(window);
        delete window;
    }
    // An update can close or destroy other dialogs: a window is looked up again only once one left.
    const std::uint32_t removals = removals_;
    // The cheap count comparison is enough while nothing has left; after a removal each window is
    // looked up before it is touched, so the membership test must stay in front of GetTypeID.
    const std::vector<CHUDWindow*> dialogs = dialogs_;
    for (CHUDWindow* window : dialogs)
        if ((removals_ == removals || IsDialog(window)) && window->GetTypeID() == CHUDDialog::kTypeId)
            if (CHUDDialog* d = AsDialog(window)) d->Update();
    // Copied after the dialogs have updated, so a popup they opened is updated in this same frame.
    const std::vector<CHUDWindow*> popups = popups_;
    for (CHUDWindow* window : popups)
        if ((removals_ == removals || IsPopup(window)) && window->GetTypeID() == CHUDDialog::kTypeId)
            if (CHUDDialog* d = AsDialog(window)) d->Update();
}

void CHUDDesktop::Draw(const CHUDDrawContext& context) {
    CHUDRenderer_Instance().SetCursor(HUDGetCursorPos());
    // The size is read again at each step because a draw can change the lists, which would
    // invalidate iterators. Only dialogs use kept draw units; popups and overlays are drawn anew
    // each time.
    for (std::size_t i = 0; i < dialogs_.size(); ++i) DrawUnit(dialogs_[i], context);
    for (std::size_t i = 0; i < popups_.size(); ++i) popups_[i]->Draw(context);
    for (std::size_t i = 0; i < overlays_.size(); ++i) overlays_[i]->Draw(context);
}

void CHUDDesktop::DrawUnit(CHUDWindow* dialog, const CHUDDrawContext& context) {
    HUDDrawUnit& unit = dialog->GetDrawUnit();
    CHUDRenderer& renderer = CHUDRenderer_Instance();
    // Unchanged: nothing marked through its windows, no mark that walks every unit, no redraw time of its
    // own due, nothing it drew at the cursor while the cursor moved, and no game work in its draw while shown.
    const std::uint64_t all = CHUDChangeStamp::GetAll();
    const HUD_POSITION cursor = HUDGetCursorPos();
    // A hidden dialog draws nothing, whatever its widgets hold: only a mark (showing it marks) walks it.
    const bool gameWork = unit.drawsGameWork && dialog->IsVisible();
    // A unit that was never walked always counts as changed. The redraw time is due as soon as it
    // is reached: with redrawBy 100, time 99 keeps the unit and time 100 walks it.
    const bool unchanged = unit.walked && !gameWork && !CHUDChangeStamp::IsWalkAll() &&
                           unit.walkedMark == unit.mark &&
                           unit.walkedAll == all &&
                           !(unit.redrawSet && !(CHUDManager_Instance().GetTime() < unit.redrawBy)) &&
                           !(unit.usesCursor && !(unit.cursor == cursor));
    const bool verify = CHUDChangeStamp::IsVerify();
    if (unchanged && !verify) {
        // Following the kept frame: its submissions taken as they are. Elsewhere: made again from its
        // record, where the frame went on differently before it.
        bool drawn = renderer.SkipUnit(unit.range);
        if (!drawn && renderer.CanReplayUnit(unit.range, *unit.record)) {
            CHUDChangeStamp::BeginUnit(nullptr);
            const CHUDRenderer::UnitStart start = renderer.BeginUnit();
            renderer.ReplayUnit(unit.range, *unit.record);
            const CHUDRenderer::UnitRange range = renderer.EndUnit(start);
            // Not kept this time (the frame parted before it): where its last walk's submissions still lie
            // in a kept frame, that frame can take them as made again in a later frame.
            if (range.replayable && (range.valid || !unit.range.valid)) unit.range = range;
            drawn = true;
        }
        if (drawn) {
            // The dialog's Draw did not run, so its pending redraw time is passed on from here.
            if (unit.redrawSet) CHUDChangeStamp::RedrawUnitBy(unit.redrawBy);
            CHUDChangeStamp::UnitShown(unit.slot);
            return;
        }
    }
    // Verify mode walks a unit that would not be walked, and checks that it submits what it did last time.
    const bool expect = unchanged && verify && CHUDRenderer::IsUnitRecorded(*unit.record) &&
                        (renderer.CanSkipUnit(unit.range) || renderer.CanReplayUnit(unit.range, *unit.record));
    // Marks made during the walk (a look that flips after drawing) make the next frame walk it again.
    unit.walkedMark = unit.mark;
    // Uses the value read before the walk, so a mark for all units made while drawing also differs
    // from it in the next frame.
    unit.walkedAll = all;
    unit.cursor = cursor;
    // Draw may destroy the dialog, and the unit goes with it; after that, neither may be touched.
    std::weak_ptr<const char> alive = dialog->GetLifeToken();
    CHUDChangeStamp::BeginUnit(&unit);
    // The walk records into the spare, so the last record stays whole for the comparison below;
    // the swap at the end makes the new one current.
    const CHUDRenderer::UnitStart start = renderer.BeginUnit(unit.spare.get(), &unit.range);
    dialog->Draw(context);
    // Both the renderer's unit and the stamp's unit are closed before the life check, so neither
    // stays open when the dialog is gone.
    const CHUDRenderer::UnitRange range = renderer.EndUnit(start);
    CHUDChangeStamp::EndUnit();
    if (alive.expired()) return; // it went away while drawing
    std::string what;
    const bool same = !expect || CHUDRenderer::SameUnitRecord(*unit.record, *unit.spare, what);
    // Depths are compared byte for byte, with no tolerance. The end depth is checked only when the
    // start agrees, as a unit begun at another depth may well end at another.
    const bool sameStart = std::memcmp(&range.depthFrom, &unit.range.depthFrom, sizeof range.depthFrom) == 0;
    if (expect && same && sameStart && std::memcmp(&range.depthTo, &unit.range.depthTo, sizeof range.depthTo) != 0)
        what = "it left another depth";
    else if (expect && same && range.triangles != unit.range.triangles)
        what = "it counted other triangles";
    // A text here, from the record comparison or the checks above, means the dialog drew something
    // else although no mark said it had changed.
    if (expect && !what.empty())
        CHUDChangeStamp::NoteMissedMark("dialog \"" + dialog->GetWindowName() + "\": " + what);
    unit.record.swap(unit.spare);
    unit.range = range;
    unit.walked = true;
}

void CHUDDesktop::OnDeviceLost() {
    // Both lists are walked because a modal dialog need not be among the dialogs. One that is in
    // both is told twice, so its handler must bear a repeated call; OnDeviceReset does the same.
    const std::vector<CHUDWindow*> dialogs = dialogs_;
    const std::vector<CHUDWindow*> modal = modal_;
    for (CHUDWindow* w : dialogs)
        if (IsDialog(w)) w->OnDeviceLost();
    for (CHUDWindow* w : modal)
        if (IsDialog(w) || IsModal(w)) w->OnDeviceLost();
}

void CHUDDesktop::OnDeviceReset() {
    const std::vector<CHUDWindow*> dialogs = dialogs_;
    const std::vector<CHUDWindow*> modal = modal_;
    for (CHUDWindow* w : dialogs)
        if (IsDialog(w)) w->OnDeviceReset();
    for (CHUDWindow* w : modal)
        if (IsDialog(w) || IsModal(w)) w->OnDeviceReset();
}

// ---------------------------------------------------------------------------------------------------
// Targets

CHUDWindow* CHUDDesktop::FindTargetWindow(const HUD_POSITION& point, HUD_POSITION& local, int& kind) {
    // The order is popups, exclusive dialogs, the latest modal run, then the other dialogs from
    // the front. The result is a top-level window, with local relative to its position; on a miss
    // local stays the screen point and kind stays kNone. Disabled windows are returned too, and
    // the callers decide what that means.
    kind = kNone;
    local = point;
    for (auto it = popups_.rbegin(); it != popups_.rend(); ++it) {
        if ((*it)->HitTest(point)) {
            kind = kPopup;
            local = point - (*it)->GetPos();
            return *it;
        }
    }
    // While an exclusive dialog is visible, non-exclusive dialogs and modal runs cannot be
    // reached, and a miss ends the search.
    if (GetTopExclusiveDialog()) {
        for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it) {
            CHUDDialog* d = AsDialog(*it);
            if (!d || !d->IsVisible() || !d->IsExclusive() || !d->HitTest(point)) continue;
            HUD_POSITION inner;
            // Being inside the dialog's bounds is not enough: it must also find a window at the
            // point, otherwise the search goes on below. For a dialog at (100, 50) and the point
            // (130, 90), local becomes (30, 40).
            if (d->WindowFromPoint(point - d->GetPos(), inner)) {
                kind = kDialog;
                local = point - d->GetPos();
                return d;
            }
        }
        return nullptr;
    }
    if (!modal_.empty()) {
        // Just the latest run takes the mouse; a point outside it finds nothing, even over the
        // dialog of an outer run.
        CHUDWindow* top = modal_.back();
        if (top->HitTest(point)) {
            kind = kModal;
            local = point - top->GetPos();
            return top;
        }
        return nullptr;
    }
    for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it) {
        if (!(*it)->HitTest(point)) continue;
        HUD_POSITION inner;
        if ((*it)->WindowFromPoint(point - (*it)->GetPos(), inner)) {
            kind = kDialog;
            local = point - (*it)->GetPos();
            return *it;
        }
    }
    return nullptr;
}

// Goes down to the window inside a popup or dialog, where FindTargetWindow stops at the top-level
// one. A popup under the point ends the search even when it finds nothing inside. Whenever the
// result is null, local is the screen point.
CHUDWindow* CHUDDesktop::WindowFromPoint(const HUD_POSITION& point, HUD_POSITION& local) {
    for (auto it = popups_.rbegin(); it != popups_.rend(); ++it) {
        if ((*it)->HitTest(point)) {
            CHUDWindow* found = (*it)->WindowFromPoint(point - (*it)->GetPos(), local);
            if (!found) local = point;
            return found;
        }
    }
    if (!modal_.empty()) {
        CHUDWindow* top = modal_.back();
        if (top->HitTest(point))
            if (CHUDWindow* found = top->WindowFromPoint(point - top->GetPos(), local)) return found;
        local = point;
        return nullptr;
    }
    for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it) {
        if (!(*it)->HitTest(point)) continue;
        if (CHUDWindow* found = (*it)->WindowFromPoint(point - (*it)->GetPos(), local)) return found;
    }
    local = point;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Routing

CHUDMouseMsg CHUDDesktop::Routed(const CHUDMouseMsg& msg, CHUDWindow* target, const HUD_POSITION& local) const {
    // Works on a copy, so the caller's message keeps its screen point. With origin (0, 0), a
    // target at (100, 50) and local (30, 40), the new origin is (100, 50), and origin plus point
    // is again the screen position. handledBy is reset so that the answer comes from this target.
    CHUDMouseMsg routed = msg;
    routed.point = local;
    routed.origin = msg.origin + target->GetPos();
    routed.handledBy = nullptr;
    return routed;
}

// The message's code picks the handler, not the function that was called. A code without a case
// reaches no handler, and the result is then whatever handledBy already said.
bool CHUDDesktop::PassByCode(CHUDWindow* window, CHUDMouseMsg& msg) {
    switch (msg.code) {
        case CHUDMouseMsg::kLeftDown:
            window->OnLeftButtonDown(msg);
            break;
        case CHUDMouseMsg::kLeftUp:
            window->OnLeftButtonUp(msg);
            break;
        case CHUDMouseMsg::kMiddleDown:
            window->OnMButtonDown(msg);
            break;
        case CHUDMouseMsg::kMiddleUp:
            window->OnMButtonUp(msg);
            break;
        case CHUDMouseMsg::kRightDown:
            window->OnRightButtonDown(msg);
            break;
        case CHUDMouseMsg::kRightUp:
            window->OnRightButtonUp(msg);
            break;
        case CHUDMouseMsg::kMove:
            window->OnMouseMove(msg);
            break;
        case CHUDMouseMsg::kWheel:
            window->OnMouseWheel(msg);
            break;
        default:
            break;
    }
    return msg.handledBy != nullptr;
}

// True means the capture took the message, whether or not its handler marked it. The message
// itself is changed to the window's coordinates, so callers return at once. GetScreenPos is used
// because the capturing window may lie inside others.
bool CHUDDesktop::RouteToCapture(CHUDMouseMsg& msg) {
    if (!capture_) return false;
    const HUD_POSITION at = capture_->GetScreenPos();
    msg.point -= at;
    msg.origin = at;
    PassByCode(capture_, msg);
    return true;
}

void CHUDDesktop::ActivateOnPress(CHUDWindow* target, const CHUDMouseMsg& msg, bool left) {
    SetFocusWindow(target);
    BringToFront(target);
    if (left) {
        // A left press on the caption arms dragging; the actual move happens later in OnMouseMove.
        dragArmed_ = target->HitTestCaption(msg.point) ? 1 : 0;
        // Keeps the window's position relative to the cursor: a dialog at (100, 50) pressed at
        // (110, 55) gives (-10, -5), so a cursor at (210, 155) later puts it at (200, 150).
        grabOffset_ = target->GetPos() - msg.point;
    }
}

int CHUDDesktop::ButtonDown(CHUDMouseMsg& msg, bool left) {
    if (left) dragArmed_ = 0;
    if (RouteToCapture(msg)) return 1;
    HUD_POSITION local;
    int kind = kNone;
    CHUDWindow* target = FindTargetWindow(msg.point, local, kind);
    // A disabled window still swallows the press: it gets no focus, and nothing beneath it is
    // tried.
    if (target && !target->IsEnable()) return 1;
    if (kind == kPopup) {
        CHUDMouseMsg routed = Routed(msg, target, local);
        if (PassByCode(target, routed)) return 1;
    }
    if (!popups_.empty()) {
        HUD_POSITION ignored;
        // A press on the window that opened the popups just closes them. It is not passed on, so
        // the owner cannot open them again with the same press. The deep search is needed because
        // the owner may lie inside a dialog.
        if (popupOwner_ && WindowFromPoint(msg.point, ignored) == popupOwner_) {
            ClosePopups();
            return 1;
        }
        ClosePopups();
        // With the popups gone another window may lie under the cursor, so target, local and kind
        // are all found again.
        target = FindTargetWindow(msg.point, local, kind);
        if (target && !target->IsEnable()) return 1;
    }
    const bool blocked = !modal_.empty() || GetTopExclusiveDialog() != nullptr;
    if (!target) {
        // During a modal run or an exclusive dialog a press that hits nothing is still consumed,
        // and the focus stays. Otherwise it clears the focus, and 0 says that no window took it.
        if (blocked) return 1;
        ClearFocus();
        return 0;
    }
    // Activation runs focus and activate handlers, which may destroy the target before it gets the
    // press itself.
    std::weak_ptr<const char> alive = target->GetLifeToken();
    ActivateOnPress(target, msg, left);
    if (alive.expired()) return 1;
    CHUDMouseMsg routed = Routed(msg, target, local);
    if (left)
        target->OnLeftButtonDown(routed);
    else
        target->OnRightButtonDown(routed);
    if (blocked) return 1;
    return routed.handledBy ? 1 : 0;
}

int CHUDDesktop::OnLeftButtonDown(CHUDMouseMsg& msg) {
    return ButtonDown(msg, true);
}
int CHUDDesktop::OnRightButtonDown(CHUDMouseMsg& msg) {
    return ButtonDown(msg, false);
}

// Ends an armed drag for the left button. Unlike a press, a release does not itself move the
// focus, raise a dialog or close popups.
int CHUDDesktop::ButtonUp(CHUDMouseMsg& msg, bool left) {
    if (left) dragArmed_ = 0;
    if (RouteToCapture(msg)) return 1;
    HUD_POSITION local;
    int kind = kNone;
    CHUDWindow* target = FindTargetWindow(msg.point, local, kind);
    if (target && !target->IsEnable()) return 1;
    if (kind == kPopup) {
        CHUDMouseMsg routed = Routed(msg, target, local);
        if (PassByCode(target, routed)) return 1;
    }
    const bool blocked = !modal_.empty() || GetTopExclusiveDialog() != nullptr;
    bool handled = false;
    if (target) {
        CHUDMouseMsg routed = Routed(msg, target, local);
        if (left)
            target->OnLeftButtonUp(routed);
        else
            target->OnRightButtonUp(routed);
        handled = routed.handledBy != nullptr;
    }
    return (blocked || handled) ? 1 : 0;
}

int CHUDDesktop::OnLeftButtonUp(CHUDMouseMsg& msg) {
    return ButtonUp(msg, true);
}
int CHUDDesktop::OnRightButtonUp(CHUDMouseMsg& msg) {
    return ButtonUp(msg, false);
}

int CHUDDesktop::OnLeftButtonDblClk(CHUDMouseMsg& msg) {
    if (RouteToCapture(msg)) return 1;
    HUD_POSITION local;
    int kind = kNone;
    CHUDWindow* target = FindTargetWindow(msg.point, local, kind);
    if (target && !target->IsEnable()) return 1;
    if (kind == kPopup) {
        CHUDMouseMsg routed = Routed(msg, target, local);
        PassByCode(target, routed); // a double click is not among the routed codes
    }
    // While popups are open a double click goes no further; it closes them just when it falls on
    // their owner.
    if (!popups_.empty()) {
        HUD_POSITION ignored;
        if (popupOwner_ && WindowFromPoint(msg.point, ignored) == popupOwner_) ClosePopups();
        return 1;
    }
    const bool modal = !modal_.empty();
    if (!target) {
        if (modal) return 1;
        ClearFocus();
        return 0;
    }
    // As for a press, activation may destroy the target, which must then not get the double click.
    std::weak_ptr<const char> alive = target->GetLifeToken();
    SetFocusWindow(target);
    BringToFront(target);
    if (alive.expired()) return 1;
    CHUDMouseMsg routed = Routed(msg, target, local);
    target->OnLeftButtonDblClk(routed);
    if (modal) return 1;
    return routed.handledBy ? 1 : 0;
}

int CHUDDesktop::OnMouseMove(CHUDMouseMsg& msg) {
    if (RouteToCapture(msg)) return 1;
    HUD_POSITION local;
    int kind = kNone;
    CHUDWindow* target = FindTargetWindow(msg.point, local, kind);
    // A popup becomes the hovered window only after it has handled the move.
    if (kind == kPopup) {
        CHUDMouseMsg routed = Routed(msg, target, local);
        if (PassByCode(target, routed)) {
            SetHoverWindow(target, routed);
            return 1;
        }
    }
    // Tested before the target is used, so a fast cursor that has left the window still drags it.
    // It needs a press on the caption, a button still held and a window that may move.
    if (hover_ && dragArmed_ && hover_->IsLeftButtonPressed() && hover_->IsMoveable()) {
        DragWindow(hover_, msg.point);
        return 1;
    }
    if (!modal_.empty()) {
        if (!target) {
            ClearHover();
            return 1;
        }
        CHUDMouseMsg routed = Routed(msg, target, local);
        // Changing the hover runs leave and enter handlers, and either may destroy the target
        // before the move is sent.
        std::weak_ptr<const char> alive = target->GetLifeToken();
        SetHoverWindow(target, routed);
        if (!alive.expired()) target->OnMouseMove(routed);
        return 1;
    }
    if (!target) {
        ClearHover();
        return 0;
    }
    CHUDMouseMsg routed = Routed(msg, target, local);
    std::weak_ptr<const char> alive = target->GetLifeToken();
    SetHoverWindow(target, routed);
    if (!alive.expired()) target->OnMouseMove(routed);
    return 1;
}

int CHUDDesktop::OnMouseWheel(CHUDMouseMsg& msg) {
    if (RouteToCapture(msg)) return 1;
    // Taken before the handler runs; it is the answer when no enabled window lies under the
    // cursor. A wheel message that reaches an enabled target always counts as consumed.
    const int consumed = (!modal_.empty() || GetTopExclusiveDialog()) ? 1 : 0;
    HUD_POSITION local;
    int kind = kNone;
    CHUDWindow* target = FindTargetWindow(msg.point, local, kind);
    if (!target || !target->IsEnable()) return consumed;
    CHUDMouseMsg routed = Routed(msg, target, local);
    routed.wheelDelta = msg.wheelDelta;
    target->OnMouseWheel(routed);
    return 1;
}

int CHUDDesktop::KeyToFocus(CHUDKeyMsg& msg, void (CHUDWindow::*slot)(CHUDKeyMsg&)) {
    CHUDDialog* exclusive = GetTopExclusiveDialog();
    const bool blocked = !modal_.empty() || exclusive;
    // Keys go to the focused window, but not past another exclusive dialog on top, nor to a
    // disabled window. An undelivered key is still consumed while a modal run or an exclusive
    // dialog blocks.
    if (!focus_ || (exclusive && exclusive != focus_) || !focus_->IsEnable()) return blocked ? 1 : 0;
    (focus_->*slot)(msg);
    // The handler may have destroyed the exclusive dialog, so the pointer is just tested here and
    // not followed. modal_ is read afresh, after any run the handler ended.
    return (exclusive || msg.handledBy || !modal_.empty()) ? 1 : 0;
}

int CHUDDesktop::OnKeyDown(CHUDKeyMsg& msg) {
    // Escape (27) with popups open closes them and goes no further, so the focused dialog does not
    // react to the same key.
    if (msg.virtualKey == 27 && !popups_.empty()) {
        ClosePopups();
        return 1;
    }
    return KeyToFocus(msg, &CHUDWindow::OnKeyDown);
}

int CHUDDesktop::OnChar(CHUDKeyMsg& msg) {
    return KeyToFocus(msg, &CHUDWindow::OnChar);
}

int CHUDDesktop::OnKeyUp(CHUDKeyMsg& msg) {
    if (!focus_ || !focus_->IsEnable()) return modal_.empty() ? 0 : 1;
    focus_->OnKeyUp(msg);
    return (msg.handledBy || !modal_.empty()) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------------
// Caption dragging

void CHUDDesktop::DragWindow(CHUDWindow* window, const HUD_POSITION& cursor) {
    const HUD_POSITION unsnapped = cursor + grabOffset_;
    // Snaps twice because the first step can bring a new edge into reach. Take a 50 by 50 window
    // at (147, 104), a 100 by 100 neighbour at (200, 100) and a snap distance above 4. The first
    // pass moves x to 150; now the two touch, and the second pass moves y to 100.
    HUD_POSITION p = SnapPosition(window, unsnapped);
    p = SnapPosition(window, p);
    const HUD_SIZE size = window->GetSize();
    const HUD_SIZE& screen = CHUDManager_Instance().GetScreenSize();
    // If snapping would leave no pixel of the window on the screen, that axis goes back to the
    // unsnapped value. A window 200 wide at x -197 could snap to -200, where 200 - 200 is below 1,
    // so it stays at -197.
    if (size.width + p.x < 1 || p.x >= screen.width) p.x = unsnapped.x;
    if (size.height + p.y < 1 || p.y >= screen.height) p.y = unsnapped.y;
    window->SetPos(p);
    // Reported after the move, so whoever handles it sees the new position.
    CHUDDialogDragArgs args(screenId_, window);
    OnDialogDragged(args);
}

// Moves the position so that the nearest edge within reach lines up with the screen or another
// dialog, each axis by itself; with nothing in reach it returns p unchanged.
HUD_POSITION CHUDDesktop::SnapPosition(CHUDWindow* window, const HUD_POSITION& p) const {
    const HUD_SIZE size = window->GetSize();
    // Edges: 0 left, 1 right, 2 top, 3 bottom.
    const int edge[4] = {p.x, p.x + size.width, p.y, p.y + size.height};
    int best[4] = {kSnapDistance, kSnapDistance, kSnapDistance, kSnapDistance};
    int value[4] = {0, 0, 0, 0};
    bool has[4] = {false, false, false, false};
    auto tryValue = [&](int e, int v) {
        const int d = std::abs(edge[e] - v);
        // Distances must be strictly smaller, so one of exactly kSnapDistance does not snap, and
        // of equal matches the first found is kept.
        if (d < kSnapDistance && d < best[e]) {
            best[e] = d;
            value[e] = v;
            has[e] = true;
        }
    };
    auto consider = [&](const HUD_RECT& r) {
        const int L = r.pos.x, R = r.pos.x + r.size.width, T = r.pos.y, B = r.pos.y + r.size.height;
        // Top and bottom edges count just when the two rectangles overlap or touch horizontally,
        // so distant dialogs do not attract the window. The test for left and right edges below is
        // the same, vertically.
        if (std::min(edge[1], R) >= std::max(edge[0], L)) {
            tryValue(2, T);
            tryValue(2, B);
            tryValue(3, T);
            tryValue(3, B);
        }
        if (std::min(edge[3], B) >= std::max(edge[2], T)) {
            tryValue(0, L);
            tryValue(0, R);
            tryValue(1, L);
            tryValue(1, R);
        }
    };
    consider(CHUDManager_Instance().GetScreenRect());
    for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it) {
        CHUDWindow* other = *it;
        // Skips the window itself, which would otherwise match its own edges, as well as hidden
        // dialogs, ones that cannot be moved and ones that report IsThroughOver.
        if (other == window || !other->IsVisible() || !other->IsMoveable() || other->IsThroughOver()) continue;
        consider(HUD_RECT(other->GetPos(), other->GetSize()));
    }
    HUD_POSITION result = p;
    // When both edges of an axis match, the nearer one wins, and the top or left edge on a tie. A
    // bottom or right match is turned back into a position: a bottom edge snapped to 200 with
    // height 50 gives y 150.
    if (has[2] && best[2] <= best[3])
        result.y = value[2];
    else if (has[3] && best[3] <= best[2])
        result.y = value[3] - size.height;
    if (has[0] && best[0] <= best[1])
        result.x = value[0];
    else if (has[1] && best[1] <= best[0])
        result.x = value[1] - size.width;
    return result;
}
