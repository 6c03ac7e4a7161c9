// The channel filter dialog read from "DlgChat_Channel.xml" on the world screen: one check box per
// filtered channel for each chat view (ids 30100-30108 the top view, 30200-30208 the bottom view). A
// change of the boxes fires 1003 (new top mask) or 1004 (new bottom mask), the mask as the value.
#pragma once

#include <array>
#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDCheckBox;
class CHUDEventArgs;

class DlgChatChannel : public CHUDDialog {
public:
    static constexpr int kEventTopMask = 1003;
    static constexpr int kEventBottomMask = 1004;
    static constexpr int kTopFirstId = 30100;
    static constexpr int kBottomFirstId = 30200;
    // The channels the boxes filter, in the boxes' order.
    static constexpr std::array<std::uint32_t, 9> kChannels = {0x1000, 0x2, 0x8, 0x1, 0x4, 0x4000, 0x10, 0x100000, 0x80};

    DlgChatChannel();

    int OnInitDialog() override;

    // Check the view's boxes from the mask; answers the mask as the boxes make it (bits of channels
    // without a box stay set).
    std::uint32_t ApplyTopMask(std::uint32_t mask);
    std::uint32_t ApplyBottomMask(std::uint32_t mask);
    std::uint32_t GetTopMask() const { return topMask_; }
    std::uint32_t GetBottomMask() const { return bottomMask_; }

    // The boxes' masks recomputed; the event of each view whose mask changed goes out.
    void Recompute();

    std::array<CHUDCheckBox*, 9> m_pChkTop{};
    std::array<CHUDCheckBox*, 9> m_pChkBottom{};
    CHUDButton* m_pBtnClose = nullptr;
    CHUDButton* m_pBtnHelp = nullptr;

private:
    using Boxes = std::array<CHUDCheckBox*, 9>;
    static void Check(const Boxes& boxes, std::uint32_t mask);
    static std::uint32_t MaskOf(const Boxes& boxes);
    void OnChecked(CHUDEventArgs*);
    void OnClose(CHUDEventArgs*);

    std::uint32_t topMask_ = 0xFFFFFFFFu;
    std::uint32_t bottomMask_ = 0xFFFFFFFFu;
};
