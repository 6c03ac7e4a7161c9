// The video page of the system options: the view-distance level and the view ranges it applies to
// the console variables. One page exists while the options dialog does (g_pVideoOptionsPage).
#pragma once

class VideoOptionsPage {
public:
    VideoOptionsPage();
    ~VideoOptionsPage();
    VideoOptionsPage(const VideoOptionsPage&) = delete;
    VideoOptionsPage& operator=(const VideoOptionsPage&) = delete;

    int GetViewLevel() const { return viewLevel_; }
    void SetViewLevel(int level) { viewLevel_ = level; }
    // Copies the level's values into "FarZ", "FogNearZ", "FogFarZ", "OtherPlayerNum" and "NpcNum"
    // (level 0 the Low values, 1 the Mid values, any other the High values).
    void ApplyViewRanges();
    // Applies the ranges of the given level while flying, keeping the chosen level.
    void ApplyFlyViewRange(int level);
    // Back to the chosen level's ranges.
    void RevertFlyViewRange();

private:
    static void ApplyLevel(int level);
    int viewLevel_ = 2;
};

extern VideoOptionsPage* g_pVideoOptionsPage;
