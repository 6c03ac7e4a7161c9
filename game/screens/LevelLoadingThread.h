// The level-loading redraw: started while a world loads, stopped at world entry (which tells the server
// that loading is over).
#pragma once

class LevelLoadingThread {
public:
    static LevelLoadingThread& Instance();
    // True when it is neither done (state 999) nor running.
    bool ShouldStart() const { return state_ != 999 && !running_; }
    void StartThread();
    // When running: sends INLMSG_WORLD_POST_LOADING (116) and stops.
    void StopThread();
    void SetProgress(int progress) { progress_ = progress; }
    bool IsRunning() const { return running_; }
    int Progress() const { return progress_; }

private:
    int state_ = 0;
    bool running_ = false;
    int progress_ = 0;
};
