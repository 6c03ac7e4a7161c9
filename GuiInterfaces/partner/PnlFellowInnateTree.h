// The partner innate tree ("DlgFellow_InnateTree.xml") in the inherence tab: one node per talent of the
// local player's profession on a grid, each joined to its prerequisite by an arrow. The inherence page
// builds, refreshes and clears it.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "hudlib/HUDPanel.h"

class CHUDArrow;
class CHUDButton;
class CHUDPicture;
class HUDSlot;
class PnlFellowInnateNode;
class SlotObject;

class PnlFellowInnateTree : public CHUDPanel {
public:
    explicit PnlFellowInnateTree(CHUDWindow* parent);
    ~PnlFellowInnateTree() override;
    PnlFellowInnateTree(const PnlFellowInnateTree&) = delete;
    PnlFellowInnateTree& operator=(const PnlFellowInnateTree&) = delete;

    bool OnLayoutLoaded() override;

    // Creates the nodes and arrows of the local player's profession and refreshes them.
    void Build();
    // Recounts the layer points and updates every node.
    void Refresh();
    // Removes all nodes and arrows; current talent 0.
    void Clear();

    SlotObject* GetNodeSlotObject(std::int32_t talentId) const;
    HUDSlot* GetNodeSlot(std::int32_t talentId) const;
    CHUDButton* GetNodeButton(std::int32_t talentId) const;
    PnlFellowInnateNode* GetNode(std::int32_t talentId) const;
    const std::vector<PnlFellowInnateNode*>& GetNodes() const { return nodes_; }
    const std::vector<CHUDArrow*>& GetArrows() const { return arrows_; }
    // The points the player has spent in that layer of the tree; 0 when the layer has none.
    std::int32_t GetLayerPoints(std::int32_t layer) const;
    std::int32_t currentTalent = 0;

private:
    CHUDPicture* background_ = nullptr;
    HUD_POSITION origin_;
    int columnStep_ = 0;
    int rowStep_ = 0;
    std::vector<PnlFellowInnateNode*> nodes_;
    std::vector<CHUDArrow*> arrows_;
    std::map<std::int32_t, std::int32_t> layerPoints_;
};

// Null while the panel does not exist.
extern PnlFellowInnateTree* g_pPnlFellowInnateTree;
