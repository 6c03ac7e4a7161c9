// The game's mouse cursors: a numbered set of up to 33 cursor files named by the game data, switched
// by number, lockable, and the system cursor's display counter kept at 0 (shown) or -1 (hidden).
// A cursor handle here is the cursor file's path on this machine ("" for none); the system arrow is
// kArrowCursor.
#pragma once

#include <cstdint>
#include <string>

class CursorMgr {
public:
    static constexpr int kCursorCount = 33;
    static const char* const kArrowCursor;

    CursorMgr(); // loads set 0

    // False when the data layer is not loaded (the set id is kept all the same).
    bool LoadCursorSet(std::int32_t setId);
    // Ignored for an index outside 1..33, the current index, a missing cursor or while locked.
    void SetCursor(std::int32_t index);
    void SetDefaultCursor();
    void ShowCursor(bool show);
    bool IsVisible() const { return visible_ != 0; }
    void Lock() { locked_ = 1; }
    void Unlock();

    std::int32_t GetCurrent() const { return current_; }
    std::int32_t GetSetId() const { return setId_; }
    std::int32_t GetShowCount() const { return showCount_; }
    bool IsLocked() const { return locked_ != 0; }
    const std::string& GetCursorHandle(std::int32_t index) const;
    const std::string& GetDefaultCursor() const { return defaultCursor_; }
    // The cursor on screen and the main window's class cursor.
    const std::string& GetShownCursor() const { return shown_; }
    const std::string& GetClassCursor() const { return classCursor_; }
    void ClearHandles();

private:
    void Show(const std::string& handle);

    std::string cursors_[kCursorCount + 1];
    std::int32_t current_ = 0;
    std::string defaultCursor_;
    std::int32_t setId_ = 0;
    std::uint8_t locked_ = 0;
    std::int32_t showCount_ = 0;
    std::uint8_t visible_ = 1;
    std::string shown_;
    std::string classCursor_;
};

CursorMgr& CursorMgr_Instance();
CursorMgr* CursorMgr_Existing();
void CursorMgr_Destroy();

// The system cursor's display counter (the Windows ShowCursor rule: +1 or -1, shown while >= 0); the
// engine is told whether the cursor shows. Answers the new counter.
int ShowSystemCursor(bool show);
