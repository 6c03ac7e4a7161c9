// The top-level HUD window: lives on a screen, fires its load, show and hide events, runs a modal loop
// through the frame pump, closes on request, keeps an exclusive flag and saves its position.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "hudlib/HUDContainer.h"
#include "hudlib/HUDSplitRender.h"

class CHUDStateStore;
class CHUDTextBlock;
class IHUDDialogHost;

constexpr int HUDRC_UNKNOWN = 0;
constexpr int HUDRC_OK = 1;
constexpr int HUDRC_YES = 1;
constexpr int HUDRC_NO = 2;
constexpr int HUDRC_CANCEL = 3;

class CHUDDialog : public CHUDContainer {
public:
    static constexpr int kTypeId = 9;
    static constexpr int kDialogSplitStyleId = 1000; // the dialogs' default frame

    // Alignment flags of AlignToScreen.
    static constexpr int kAlignLeft = 0x01;
    static constexpr int kAlignCenterX = 0x02;
    static constexpr int kAlignRight = 0x04;
    static constexpr int kAlignTop = 0x08;
    static constexpr int kAlignCenterY = 0x10;
    static constexpr int kAlignBottom = 0x20;

    CHUDDialog(CHUDWindow* parent, int id, const HUD_RECT& rect);
    CHUDDialog(int typeId, CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDDialog() override;

    void SetSize(const HUD_SIZE& size) override;
    using CHUDWindow::SetSize;
    CHUDDialog* AsHUDDialog() override { return this; }
    void Show(int flag) override;
    int ShowModal() override;
    void OnCancel() override;
    bool HitTestCaption(const HUD_POSITION& point) override;
    void Draw(const CHUDDrawContext& context) override;
    void OnDeviceLost() override;
    void OnDeviceReset() override;
    void SetAlpha(int alpha) override;

    virtual void Update() {}
    virtual void ShowExclusive();
    virtual void Close();
    virtual void CloseExclusive();
    virtual int OnCreate() { return 1; }
    virtual int OnInitDialog() { return 1; }
    virtual int LoadState();
    virtual void SaveState();
    virtual void SetDefaultPos(const HUD_POSITION& pos) { defaultRect_.pos = pos; }
    virtual void OnActivate();
    virtual void Activate();
    virtual void OnLoad();
    virtual void OnShow();
    virtual void OnHide();
    // The session this window was bound to has ended: it closes, and one bound with `deleteWhenEnded` is marked for
    // deletion. A window whose owner keeps a pointer to it ends through the path that tells the owner.
    virtual void EndWithSession();

    void OnOK();
    int SetFocusWindow(CHUDWindow* window) { return SetFocusChild(window); }

    // The caption block is taken on first use (dialog font style, format 0x908).
    void SetCaption(const std::wstring& text);
    void SetCaption(const char* utf8);
    const std::wstring& GetCaption() const;
    CHUDTextBlock* GetCaptionBlock() const { return caption_; }
    CHUDSplitRender& GetBackground() { return background_; }
    void SetLoaded(int flag) { loaded_ = flag ? 1 : 0; }
    bool IsLoaded() const { return loaded_ != 0; }
    void AlignToScreen(int flags);
    // Places a child by the same flags inside the background's centre piece.
    void AlignChild(CHUDWindow* child, int flags);
    // A random place on the screen surface; 0 on an axis where the dialog does not fit.
    void MoveToRandomPos();
    void AttachStateStore(CHUDStateStore* store);

    bool IsExclusive() const { return exclusive_ != 0; }
    void SetDeleteLater(int flag) {
        deleteLater_ = flag ? 1 : 0;
        if (flag) ++deleteLaterMarks_;
    }
    bool IsDeleteLater() const { return deleteLater_ != 0; }
    // Moves on whenever a dialog is marked for deletion: the screens look for marked dialogs only then.
    static std::uint32_t GetDeleteLaterMarks() { return deleteLaterMarks_; }
    int GetResult() const { return result_; }
    void SetResult(int result) { result_ = result; }
    const HUD_RECT& GetDefaultRect() const { return defaultRect_; }

    // Whether a modal run goes on. Runs nest: ending one (OnOK, OnCancel) ends only the runs of its own dialog.
    static bool IsModalRunning();
    static void SetDialogHost(IHUDDialogHost* host);
    // Ends every modal run in progress, its box hidden and its answer dropped (ShowModal answers 0 and
    // IsAnswerDropped holds); `why` goes into the log line. HUDSession::End calls it.
    static void DropModalRuns(const char* why);
    // After the frame now under way, each modal run whose asking window (the dialog that had the keys when the box
    // was opened) has closed or gone ends the same way, and so does one asked by a window of the group: the asking
    // window, or a page it shows, carries the group's mark `groupMark` (HUDSession::MarkGroupWindow; null: none).
    static void CheckModalAskers(const char* why, const char* groupMark = nullptr);
    // A window that stays open when the character's session ends (it empties itself of the character and fetches
    // the next one's); every other window a screen shows beyond its standing ones closes then.
    void SetKeptAcrossSessions(bool kept) { keptAcrossSessions_ = kept; }
    bool IsKeptAcrossSessions() const { return keptAcrossSessions_; }
    // Whether the last modal run of this dialog ended with its answer dropped.
    bool IsAnswerDropped() const { return answerDropped_; }
    // A window or box that shows or asks something of the character logged in now: the end of the session
    // (HUDSession::End) closes it, and so does a group left (HUDSession::LeaveGroup) once `asker`, the window it
    // belongs to, has closed; one that `deleteWhenEnded` is then marked for deletion. An answer given after that
    // is the character's no more (IsSessionEnded). Bound again at each call.
    void BindToSession(bool deleteWhenEnded, CHUDWindow* asker);
    bool IsSessionEnded() const;
    // The dialog of the screen that had the keys when this one was last shown (null: none, or it has gone).
    CHUDDialog* GetShownFrom() const { return shownFromAlive_.expired() ? nullptr : shownFrom_; }
    // Closes every bound window whose session has ended, now or at the screens' next update: each ends through
    // its EndWithSession.
    static void CloseEndedSessionWindows(const char* why);
    static void CloseEndedSessionWindowsLater(const char* why);
    static void CloseEndedSessionWindowsIfDue();

protected:
    // The caption band relative to the dialog: the top-middle piece of the background frame.
    virtual HUD_RECT GetCaptionBand();
    // The background brought up to the split style and the size.
    void UpdateBackground();

private:
    // Sound, screen notice and the guarded show or hide event.
    void Announce(bool shown);

    static inline std::uint32_t deleteLaterMarks_ = 0;
    unsigned char exclusive_ = 0;
    unsigned char deleteLater_ = 0;
    bool answerDropped_ = false;
    bool sessionBound_ = false;
    bool keptAcrossSessions_ = false;
    bool deleteWhenEnded_ = false;
    std::uint32_t session_ = 0;
    std::uint32_t group_ = 0;
    CHUDWindow* asker_ = nullptr;
    std::weak_ptr<const char> askerAlive_;
    CHUDDialog* shownFrom_ = nullptr;
    std::weak_ptr<const char> shownFromAlive_;
    std::int32_t result_ = HUDRC_UNKNOWN;
    CHUDSplitRender background_;
    CHUDTextBlock* caption_ = nullptr;
    unsigned char loaded_ = 0;
    std::unique_ptr<CHUDStateStore> stateStore_;
    HUD_RECT defaultRect_;
    // For a closeable window, the closeable window that had the focus when it was shown (a window opened from
    // another): the focus goes back to it when this one hides, while it lives and can take the focus.
    CHUDWindow* opener_ = nullptr;
    std::weak_ptr<const char> openerAlive_;
};
