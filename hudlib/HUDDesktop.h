// A screen: one top-level layer of the HUD. It owns its dialogs in z-order (stay-on-top ones last),
// keeps a modal stack, popups and overlays, tracks the hovered, focused and capturing windows, decides
// which top-level window takes each mouse message, sends keys to the focused window and lets the player
// drag moveable dialogs by their caption with a snap to the screen's and other dialogs' edges.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hudlib/HUDDialogDragArgs.h"
#include "hudlib/HUDDrawContext.h"
#include "hudlib/HUDEventSink.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDMouseMsg.h"

class CHUDDialog;
class CHUDWindow;

class CHUDDesktop : public CHUDEventSink {
public:
    // Kinds of mouse targets.
    enum TargetKind { kNone = 0, kDialog = 1, kModal = 2, kPopup = 3 };
    static constexpr int kSnapDistance = 15; // snaps happen below this distance

    CHUDDesktop(int screenId, const char* name);
    ~CHUDDesktop() override;

    virtual bool CreateDialogs() { return true; }
    // Makes the dialogs a screen keeps back until they are first needed (the screen is made active, a
    // caller asks for them); the base keeps none back.
    virtual void EnsureDialogs() {}
    virtual CHUDWindow* FindWindowByName(const std::string& name);
    virtual CHUDWindow* FindWindowByID(int id);
    virtual CHUDWindow* FindWindow(CHUDWindow* window);
    virtual void OnDeviceLost();
    virtual void OnDeviceReset();
    virtual void OnDialogDragged(CHUDDialogDragArgs& args) {}
    virtual void OnDialogShowHide(CHUDDialog* dialog, bool shown) {}
    // The character's session has ended (HUDSession::End): a screen closes what it showed of the character.
    virtual void OnSessionEnded() {}
    // A character's session begins (HUDSession::Begin).
    virtual void OnSessionBegun() {}

    int GetScreenId() const { return screenId_; }
    const std::string& GetName() const { return name_; }

    // Content.
    int AddDialog(CHUDWindow* window);
    void RemoveDialog(CHUDWindow* window, bool destroy);
    int AddOverlay(CHUDWindow* window);
    CHUDWindow* FindDialog(const char* name) const;
    CHUDWindow* FindDialogById(int id) const;
    bool IsDialog(const CHUDWindow* window) const;
    bool IsPopup(const CHUDWindow* window) const;
    bool IsModal(const CHUDWindow* dialog) const;
    CHUDWindow* FindDialogIf(bool (*predicate)(CHUDWindow* dialog, void* user), void* user, bool fromTop) const;
    void ForEachDialog(void (*function)(CHUDWindow* dialog, void* user), void* user);
    const std::vector<CHUDWindow*>& GetDialogs() const { return dialogs_; }
    const std::vector<CHUDWindow*>& GetPopups() const { return popups_; }
    const std::vector<CHUDWindow*>& GetOverlays() const { return overlays_; }
    const std::vector<CHUDWindow*>& GetModalStack() const { return modal_; }

    // Focus, hover, activation.
    int SetFocusWindow(CHUDWindow* window);
    int SetHoverWindow(CHUDWindow* window, CHUDMouseMsg& msg);
    void ClearHover();
    int BringToFront(CHUDWindow* dialog);
    int ActivateDialog(CHUDWindow* dialog);
    int RaiseDialog(CHUDWindow* dialog);
    CHUDWindow* GetFocusWindow() const { return focus_; }
    CHUDWindow* GetPreviousFocus() const { return previousFocus_; }
    CHUDWindow* GetHoverWindow() const { return hover_; }

    // Modality.
    int BeginModal(CHUDWindow* dialog);
    int EndModal(CHUDWindow* dialog);
    bool IsModalActive() const { return !modal_.empty(); }
    bool HasModal() const { return !modal_.empty() || GetTopExclusiveDialog() != nullptr; }
    CHUDDialog* GetTopExclusiveDialog() const;
    void CancelModals();
    void CloseExclusiveDialogs();

    // Popups.
    int ShowPopup(CHUDWindow* window, CHUDWindow* owner, bool closeOthers);
    int RemovePopup(CHUDWindow* window);
    void ClosePopups();
    CHUDWindow* GetPopupOwner() const { return popupOwner_; }

    // Capture.
    void SetCaptureWindow(CHUDWindow* window) { capture_ = window; }
    CHUDWindow* GetCaptureWindow() const { return capture_; }
    void ReleaseCaptureWindow(CHUDWindow* window);

    // Per frame.
    void Update();
    void Draw(const CHUDDrawContext& context);

    // Input routing (points in screen coordinates); 1 when the HUD consumed the input.
    int OnLeftButtonDown(CHUDMouseMsg& msg);
    int OnLeftButtonUp(CHUDMouseMsg& msg);
    int OnRightButtonDown(CHUDMouseMsg& msg);
    int OnRightButtonUp(CHUDMouseMsg& msg);
    int OnLeftButtonDblClk(CHUDMouseMsg& msg);
    int OnMouseMove(CHUDMouseMsg& msg);
    int OnMouseWheel(CHUDMouseMsg& msg);
    int OnKeyDown(CHUDKeyMsg& msg);
    int OnKeyUp(CHUDKeyMsg& msg);
    int OnChar(CHUDKeyMsg& msg);
    CHUDWindow* WindowFromPoint(const HUD_POSITION& point, HUD_POSITION& local);
    CHUDWindow* FindTargetWindow(const HUD_POSITION& point, HUD_POSITION& local, int& kind);

    // Caption dragging.
    void DragWindow(CHUDWindow* window, const HUD_POSITION& cursor);
    HUD_POSITION SnapPosition(CHUDWindow* window, const HUD_POSITION& p) const;
    bool IsDragArmed() const { return dragArmed_ != 0; }

    // Hides a visible dialog unless it is `kept` or in a modal run on its screen.
    static void HideDialogUnlessKept(CHUDWindow* dialog, void* kept);
    // Every screen and the input front end drop what points at a window that is being destroyed.
    static void ForgetWindowEverywhere(CHUDWindow* window);

private:
    // A dialog drawn as a unit: walked when it changed, else its kept submissions taken again.
    void DrawUnit(CHUDWindow* dialog, const CHUDDrawContext& context);

    enum class Press { kLeft, kRight };

    // Drops the references into `window`'s subtree. `destroyed`: the window is going away, so nothing
    // is called on it.
    void DropReferencesInto(CHUDWindow* window, bool destroyed);
    void ClearFocus();
    // Takes a dialog out of the screen (not destroyed) and drops every reference into it.
    void Detach(CHUDWindow* window);
    int KeyToFocus(CHUDKeyMsg& msg, void (CHUDWindow::*slot)(CHUDKeyMsg&));
    void ForgetHoverAndFocus(CHUDWindow* window);
    void Reorder();
    bool RouteToCapture(CHUDMouseMsg& msg);
    CHUDMouseMsg Routed(const CHUDMouseMsg& msg, CHUDWindow* target, const HUD_POSITION& local) const;
    static bool PassByCode(CHUDWindow* window, CHUDMouseMsg& msg);
    void ActivateOnPress(CHUDWindow* target, const CHUDMouseMsg& msg, bool left);
    int ButtonDown(CHUDMouseMsg& msg, bool left);
    int ButtonUp(CHUDMouseMsg& msg, bool left);

    std::vector<CHUDWindow*> dialogs_;
    std::vector<CHUDWindow*> modal_;
    std::vector<CHUDWindow*> popups_;
    std::vector<CHUDWindow*> overlays_;
    // Moves on whenever a window leaves the dialogs or the popups; the per-frame update checks that a
    // window is still there only when it moved during the update.
    std::uint32_t removals_ = 0;
    // The delete-later marks of the dialogs (CHUDDialog::GetDeleteLaterMarks) last looked for.
    std::uint32_t deleteLaterSeen_ = 0;
    CHUDWindow* hover_ = nullptr;
    CHUDWindow* popupReturnFocus_ = nullptr;
    CHUDWindow* focus_ = nullptr;
    CHUDWindow* previousFocus_ = nullptr;
    CHUDWindow* capture_ = nullptr;
    CHUDWindow* popupOwner_ = nullptr;
    std::int32_t screenId_;
    std::string name_;
    HUD_POSITION grabOffset_;
    std::int32_t dragArmed_ = 0;
};
