// The HUD's change stamp. Everything that can alter what the HUD draws moves one counter on; a look that
// depends on the clock (a blinking caret, an animated sprite, a rolling text) tells in its draw when it
// changes next. A frame whose screen, stamp and screen size are those of the last one, with no such time
// due, is handed to the engine as the last one was, without walking the windows (see CHUDInput::Render).
//
// Verify mode walks such a frame anyway and has the renderer check that it repeats the last one bit for
// bit; a frame that does not was changed by something that did not mark the stamp: that is logged ("HUD
// frame changed without a change mark") and counted, and the walked frame is drawn. It is on in the
// sanitizer build and wherever a test turns it on.
//
// Draw units. Each top-level dialog of a screen is drawn as one unit (HUDDrawUnit): a mark made through one
// of its windows (CHUDWindow::MarkDrawChanged) moves the stamp and that unit's own mark only, and a frame
// walked for it walks only the units that changed, handing the renderer the kept submissions of the others
// (see CHUDDesktop::Draw). A mark that does not know its window moves the stamp and the "all" counter, and
// the frame after it walks every unit. A redraw time asked for while a unit is walked is that unit's; one
// asked for elsewhere walks every unit when due.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct HUDDrawUnit;

class CHUDChangeStamp {
public:
    static std::uint64_t Get() { return stamp_; }
    static void Mark() {
        ++stamp_;
        ++all_;
    }
    // A mark that knows its unit: the stamp moves (the frame is walked), the "all" counter does not.
    static std::uint64_t MarkUnit() { return ++stamp_; }
    // Moved by every mark that does not know its window: every unit is walked after it.
    static std::uint64_t GetAll() { return all_; }
    // A mark made by a draw (a look that flips after drawing): the unit being walked is walked again in the
    // next frame; outside a unit's walk (a popup, an overlay) every unit is.
    static void MarkDrawing();

    // The engine time (seconds, CHUDManager::GetTime) by which the frame must be walked again; the
    // earliest of the times asked for since the last walk counts. Asked for during a unit's walk, it is
    // that unit's time too; asked for anywhere else, every unit is walked when it is due.
    static void RedrawBy(float time);
    // The redraw time of a unit that was not walked (its kept submissions stand for it): the frame is walked
    // when it is due, and then that unit, by its own time; the other units are not walked for it.
    static void RedrawUnitBy(float time) {
        if (!redrawSet_ || time < redrawBy_) redrawBy_ = time;
        redrawSet_ = true;
    }
    static bool IsRedrawDue(float now) { return redrawSet_ && !(now < redrawBy_); }
    static bool IsRedrawAllDue(float now) { return redrawAllSet_ && !(now < redrawAllBy_); }
    static void ClearRedrawTime() {
        redrawSet_ = false;
        redrawAllSet_ = false;
    }

    // Units. The walk of a frame walks every unit while WalkAll is set (the screen, its size or the
    // glyph drawing changed); otherwise a unit whose marks, redraw time and cursor are those of its last
    // walk is not walked.
    static void SetWalkAll(bool on) { walkAll_ = on; }
    static bool IsWalkAll() { return walkAll_; }
    static void BeginUnit(HUDDrawUnit* unit);
    static void EndUnit() { unit_ = nullptr; }
    static HUDDrawUnit* CurrentUnit() { return unit_; }
    // A look drawn at the cursor (a tooltip): the unit being walked is walked again when the cursor moves.
    static void UsesCursor();
    // Units on screen, for the text blocks their walks drew: a slot per unit, holding the number of the
    // unit's last walk and the frame walk that last showed the unit (walked or not).
    static std::uint32_t AcquireUnitSlot();
    static void ReleaseUnitSlot(std::uint32_t slot);
    static void UnitShown(std::uint32_t slot);
    static std::uint32_t CurrentSlot() { return slot_; }
    // Unit walks so far (each dialog walked in a frame counts one).
    static std::uint32_t GetUnitWalks() { return unitWalks_; }
    static std::uint32_t CurrentUnitWalk() { return unitWalk_; }
    // Whether the unit walk that drew a block is still the one on screen in the last frame.
    static bool UnitWalkOnScreen(std::uint32_t slot, std::uint32_t unitWalk);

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
    static inline std::uint64_t all_ = 1;
    static inline float redrawBy_ = 0.0f;
    static inline bool redrawSet_ = false;
    static inline float redrawAllBy_ = 0.0f;
    static inline bool redrawAllSet_ = false;
    static inline bool walkAll_ = true;
    static inline HUDDrawUnit* unit_ = nullptr;
    static inline std::uint32_t slot_ = 0;
    static inline std::uint32_t unitWalk_ = 0;
    static inline std::uint32_t unitWalks_ = 0;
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
