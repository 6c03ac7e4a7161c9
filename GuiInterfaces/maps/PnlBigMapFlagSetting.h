// The big map's panel of six check boxes ("DlgBigMap_Set.xml") that choose which kinds of signs both maps
// show, and the host of the big map's PvP score box.
#pragma once

#include <cstdint>

#include "hudlib/HUDPanel.h"

class CHUDCheckBox;
class CHUDEventArgs;
class PnlMiniMapPVPScore;

class PnlBigMapFlagSetting : public CHUDPanel {
public:
    static constexpr int kBoxCount = 6;

    explicit PnlBigMapFlagSetting(CHUDWindow* parent);
    ~PnlBigMapFlagSetting() override;
    PnlBigMapFlagSetting(const PnlBigMapFlagSetting&) = delete;
    PnlBigMapFlagSetting& operator=(const PnlBigMapFlagSetting&) = delete;

    bool OnLayoutLoaded() override;

    // All bits set, less the bits of every box that is not checked.
    std::uint32_t GetFlags() const;
    // Each box checked exactly when its bit is set in the mask.
    void SetFlags(std::uint32_t mask);
    void RefreshPvpScore();

    CHUDCheckBox* GetBox(int i) const { return i >= 0 && i < kBoxCount ? boxes_[i] : nullptr; }
    PnlMiniMapPVPScore* GetPvpScore() const { return pvpScore_; }

private:
    void OnBoxChanged(CHUDEventArgs* args);

    CHUDCheckBox* boxes_[kBoxCount] = {};
    std::uint32_t lastMask_ = 0xFFFFFFFFu;
    PnlMiniMapPVPScore* pvpScore_ = nullptr;
};
