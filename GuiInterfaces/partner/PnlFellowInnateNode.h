// One talent of the partner innate tree ("DlgFellow_InnateTree_Node.xml"): its slot showing the talent's
// icon with level and maximum, greyed while not learned and draggable onto a talent slot of its bank, and
// the upgrade button shown when the next level's requirements are met.
#pragma once

#include <cstdint>

#include "datalayer/FellowInnateEntry.h"
#include "datalayer/TalentTreeNode.h"
#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDEventArgs;
class HUDSlot;
struct TalentRecord;

class PnlFellowInnateNode : public CHUDPanel {
public:
    static constexpr std::uint32_t kMsgUpgrade = 657; // INLMSG_C2D_TALENT_NAZARITE
    static constexpr std::uint32_t kNotLearnedFlag = 16;
    static constexpr int kErrorWrongBank = 17322;

    explicit PnlFellowInnateNode(CHUDWindow* parent);

    bool OnLayoutLoaded() override;
    // Shows the node's talent: the slot object of the node record, the not-learned look without a record
    // or at level 0.
    void Set(const TalentTreeNode& node, const TalentRecord* record);
    // Updates the button and the count from the local player's records; `layerPoints` of the next level's
    // layer, the prerequisite talent's level.
    void UpdateState(std::int32_t ownLevel, std::int32_t prerequisiteLevel, std::int32_t layerPoints);
    // The upgrade button: guide event 87, then 657 (after the confirmation the level asks for).
    void Upgrade();
    // Drops the node's talent on a slot: true when it was placed (the bank fits).
    bool DropOn(HUDSlot* target);

    std::int32_t GetTalentId() const { return node_.talentId; }
    const TalentTreeNode& GetNode() const { return node_; }
    HUDSlot* GetSlot() const { return slot_; }
    CHUDButton* GetButton() const { return button_; }
    PnlFellowInnateNode* prerequisite = nullptr;
    PnlFellowInnateNode* follower = nullptr;

private:
    void RebuildTooltip();
    void OnUpgrade(CHUDEventArgs*);
    void OnButtonEnter(CHUDEventArgs*);
    void OnDragOver(CHUDEventArgs* args);
    void OnDrop(CHUDEventArgs* args);

    HUDSlot* slot_ = nullptr;
    CHUDButton* button_ = nullptr;
    TalentTreeNode node_;
    FellowInnateEntry entry_;
    std::int32_t ownLevel_ = 0;
};
