// The HUD's change stamp. Everything that can alter what the HUD draws moves one counter on; a look that
// depends on the clock (a blinking caret, an animated sprite, a rolling text) tells in its draw when it
// changes next. A frame whose screen, stamp and screen size are those of the last one, with no such time
// due, is handed to the engine as the last one was, without walking the windows (see CHUDInput::Render).
//
// Verify mode walks such a frame anyway and has the renderer check that it repeats the last one bit for
// bit; a frame that does not was changed by something that did not mark the stamp: that is logged ("HUD
// frame changed without a change mark") and counted, and the walked frame is drawn. It is on in the
// sanitizer build and wherever a test turns it on.
#pragma once

#include <cstdint>
#include <string>

class CHUDChangeStamp {
public:
    static std::uint64_t Get() { return stamp_; }
    static void Mark() { ++stamp_; }

    // The engine time (seconds, CHUDManager::GetTime) by which the frame must be walked again; the
    // earliest of the times asked for since the last walk counts.
    static void RedrawBy(float time) {
        if (!redrawSet_ || time < redrawBy_) redrawBy_ = time;
        redrawSet_ = true;
    }
    static bool IsRedrawDue(float now) { return redrawSet_ && !(now < redrawBy_); }
    static void ClearRedrawTime() { redrawSet_ = false; }

    // Walks and skipped frames. Text blocks note the walk that drew them last; while frames are skipped
    // the blocks of the last walk are still on screen.
    static void BeginWalk() {
        ++walk_;
        skipping_ = false;
    }
    static std::uint32_t GetWalk() { return walk_; }
    static void FrameSkipped() {
        skipping_ = true;
        ++skipped_;
    }
    // The walk whose blocks are on screen while the frames since it were skipped; 0 otherwise.
    static std::uint32_t OnScreenWalk() { return skipping_ ? walk_ : 0; }
    static std::uint64_t GetSkippedFrames() { return skipped_; }

    // Verify mode.
    static void SetVerify(bool on) { verify_ = on; }
    static bool IsVerify() { return verify_; }
    // Logs "HUD frame changed without a change mark" with what differed, and counts it.
    static void NoteMissedMark(const std::string& what);
    static int GetMissedMarks() { return missed_; }
    static const std::string& GetLastMiss() { return lastMiss_; }
    static void ResetMissedMarks() {
        missed_ = 0;
        lastMiss_.clear();
    }

private:
    static inline std::uint64_t stamp_ = 1;
    static inline float redrawBy_ = 0.0f;
    static inline bool redrawSet_ = false;
    static inline std::uint32_t walk_ = 0;
    static inline bool skipping_ = false;
    static inline std::uint64_t skipped_ = 0;
    static bool verify_;
    static inline int missed_ = 0;
    static inline std::string lastMiss_;
};

// Short forms for the many places that mark.
inline void HUDMarkChanged() {
    CHUDChangeStamp::Mark();
}
inline void HUDRedrawBy(float time) {
    CHUDChangeStamp::RedrawBy(time);
}
// For a draw that does more than draw (it steps a countdown, follows the world or polls a query): the
// next frame is walked too.
inline void HUDRedrawNextFrame() {
    CHUDChangeStamp::RedrawBy(-3.0e38f);
}
