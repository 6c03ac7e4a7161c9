// A panel (or any window that is not a screen's dialog) that does game work once a frame: a countdown, a
// turning model, a poll of a web query. It is listed while it lives, and the shell's frame runs every
// listed Update once, after the screens' dialogs and before the HUD is drawn, so the panel's draw only
// draws and frames in which nothing changed need not be walked.
#pragma once

class FrameUpdated {
public:
    FrameUpdated();
    virtual ~FrameUpdated();
    FrameUpdated(const FrameUpdated&) = delete;
    FrameUpdated& operator=(const FrameUpdated&) = delete;

    virtual void Update() = 0;

    // Runs Update of every listed object; one listed or removed meanwhile is handled safely.
    static void UpdateAll();

private:
    static bool IsListed(const FrameUpdated* object);

    // The list is linked through the objects themselves: it needs no storage that could go before the
    // last panel does (the module's statics are destroyed when it is unloaded).
    FrameUpdated* prev_ = nullptr;
    FrameUpdated* next_ = nullptr;
    static FrameUpdated* first_;
};
