// The reputation page of the property window ("DlgProperty_PanelReputation.xml"): every reputation of the
// game in a two-level tree, one node per group and under it one row per reputation with its name, a bar
// filled within the current level and the level's name; pointing at a row shows the raw numbers. Groups
// come in ascending group id, rows in ascending order number.
#pragma once

#include <cstdint>
#include <vector>

#include "hudlib/HUDPanel.h"

class CHUDEventArgs;
class CHUDLabel;
class CHUDLabelProgressBar;
class CHUDProgressBar;
class CHUDTreeView;
struct ReputationTemplate;

namespace engine {
class MessageReader;
}

class PanelPropertyReputation : public CHUDPanel {
public:
    explicit PanelPropertyReputation(CHUDWindow* parent);
    ~PanelPropertyReputation() override;
    PanelPropertyReputation(const PanelPropertyReputation&) = delete;
    PanelPropertyReputation& operator=(const PanelPropertyReputation&) = delete;

    bool OnLayoutLoaded() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Expands every group of the tree.
    void ExpandAll();
    void Refresh();

    CHUDTreeView* GetTree() const { return m_pTvRenow; }
    // The row of a reputation, or null.
    CHUDLabelProgressBar* GetRow(std::int32_t reputationId) const;

private:
    void BuildTree();
    void OnRowEnter(CHUDEventArgs* args);
    void OnRowLeave(CHUDEventArgs* args);

    // A row of the tree and the reputation it shows.
    struct Row {
        CHUDLabelProgressBar* control = nullptr;
        const ReputationTemplate* reputation = nullptr;
    };
    const Row* FindRow(const CHUDWindow* window) const;

    CHUDTreeView* m_pTvRenow = nullptr;
    CHUDLabel* m_pLblBlank = nullptr;
    CHUDProgressBar* m_pPrgbarBlank = nullptr;
    std::vector<Row> rows_;
    bool expandPending_ = true;
};

// Null while the page does not exist.
extern PanelPropertyReputation* g_pPanelPropertyReputation;
