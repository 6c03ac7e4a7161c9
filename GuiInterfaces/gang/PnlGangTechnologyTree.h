// The tree page of the gang technology window ("DlgGang_Technology_Tree.xml"): one icon slot per gang
// technology on a grid, an arrow from each prerequisite, the gang's technologies marked. The gang leader
// spends a technology point on a technology after a confirmation listing its costs and a check of every
// requirement here on the client.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "hudlib/HUDPanel.h"

class CHUDArrow;
class CHUDEventArgs;
class HUDSlot;
struct GangTechnologyRecord;

namespace engine {
class MessageReader;
}

class PnlGangTechnologyTree : public CHUDPanel {
public:
    static constexpr std::uint32_t kMsgTechnology = 566; // INLMSG_GANG_TECHNOLOGY_UPDATE
    static constexpr std::uint32_t kMsgAllocPoint = 570; // INLMSG_GUILDSCIENCE_ALLOC_POINT

    explicit PnlGangTechnologyTree(CHUDWindow* parent);
    ~PnlGangTechnologyTree() override;
    PnlGangTechnologyTree(const PnlGangTechnologyTree&) = delete;
    PnlGangTechnologyTree& operator=(const PnlGangTechnologyTree&) = delete;

    // Binds the two slot templates, takes the grid from them and listens for the gang's technologies.
    bool OnLayoutLoaded() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Lays out the slots and arrows, once per panel.
    void Build();
    // Builds, then every slot greyed, unmarked and shown.
    void ResetSlots();
    // Resets, then the gang's technologies lit and the mastered ones marked.
    void Refresh();
    // The largest right and bottom edges of the slots.
    const HUD_SIZE& GetTreeSize() const { return treeSize_; }

    HUDSlot* GetSlot(std::int32_t technologyId) const;
    int GetArrowCount() const { return arrowCount_; }
    // The costs of studying the technology, a line each; false when a record they need is missing.
    bool BuildRequirementText(const GangTechnologyRecord& technology, std::wstring& out) const;
    // Every requirement in order; the first that fails shows its error (some refuse silently).
    bool CheckRequirements(const GangTechnologyRecord& technology) const;

private:
    void CreateSlot(const GangTechnologyRecord& technology);
    void OnSlotClick(CHUDEventArgs* args);

    CHUDWindow* small_ = nullptr;
    CHUDWindow* big_ = nullptr;
    HUD_POSITION smallCentre_;
    HUD_SIZE step_;
    std::unordered_map<std::int32_t, HUDSlot*> slots_;
    HUD_SIZE treeSize_;
    int arrowCount_ = 0;
    bool built_ = false;
    bool subscribed_ = false;
};
