/*
 * Lays out the innate talents of the local player's profession as a grid of node panels joined by
 * arrows, and keeps their levels current. Loading the layout measures the grid, Build creates and
 * links the nodes and ends in Refresh, and Refresh alone is enough when only talent levels change.
 * Build appends to the node and arrow lists without emptying them, so Clear has to come before a
 * second Build. Talent records are read anew on each pass; only the sums per layer are kept, and a
 * hook set in the constructor offers them to other code.
 */
#include "GuiInterfaces/partner/PnlFellowInnateTree.h"
#include "game/common/DialogLinks.h"

#include <algorithm>
#include <cstdint>


#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/partner/PnlFellowInnateNode.h"
#include "game/slots/HUDSlot.h"
#include "datalayer/CDAOPartner.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "game/common/CreatePanelFromLayout.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDArrow.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDPicture.h"

PnlFellowInnateTree* g_pPnlFellowInnateTree = nullptr;

namespace {
constexpr int kProfessionBackground = 2220;

// Filters by owner because the list carries an owner id with each record. While the data objects
// are missing the result is empty, which reads as nothing learned.
std::vector<TalentRecord> LocalTalents() {
    std::vector<TalentRecord> out;
    if (!g_pDaoFellow || !g_pServerObjectMgr) return out;
    const std::uint32_t local = g_pServerObjectMgr->GetLocalPlayerId();
    for (const TalentRecord& t : g_pDaoFellow->GetFellowList())
        if (t.ownerId == local) out.push_back(t);
    return out;
}

// The result points into the vector passed in, so it must not outlive that vector.
const TalentRecord* Find(const std::vector<TalentRecord>& talents, std::int32_t talentId) {
    for (const TalentRecord& t : talents)
        if (t.talentId == talentId) return &t;
    return nullptr;
}
} // namespace

PnlFellowInnateTree::PnlFellowInnateTree(CHUDWindow* parent) : CHUDPanel(parent) {
    g_pPnlFellowInnateTree = this;
    // Captures nothing and reads the global on each call, so the hook stays callable after the
    // panel is gone; it then returns false and leaves the points untouched.
    DialogLinks::Get().innateLayerPoints = [](std::int32_t layer, std::int32_t* points) {
        if (!g_pPnlFellowInnateTree) return false;
        *points = g_pPnlFellowInnateTree->GetLayerPoints(layer);
        return true;
    };
}

PnlFellowInnateTree::~PnlFellowInnateTree() {
    // A newer panel may have taken the global over in its constructor, so it is cleared only while
    // it still names this one.
    if (g_pPnlFellowInnateTree == this) g_pPnlFellowInnateTree = nullptr;
}

bool PnlFellowInnateTree::OnLayoutLoaded() {
    background_ = BindPanelControl<CHUDPicture>(this, "DlgFellow_InnateTree_BGPic", nullptr, "", 0);
    CHUDWindow* b1 = FindWindowByName("DlgFellow_InnateTree_Bnk1");
    CHUDWindow* b2 = FindWindowByName("DlgFellow_InnateTree_Bnk2");
    CHUDWindow* b3 = FindWindowByName("DlgFellow_InnateTree_Bnk3");
    if (!background_ || !b1 || !b2 || !b3) return false;
    // Three marker windows give the grid: the first is cell 0,0, the second sets the column step
    // and the third the row step. Markers at x 10 and 60 give a step of 50, so column 3 lands at x
    // 160.
    origin_ = b1->GetPos();
    columnStep_ = b2->GetPos().x - origin_.x;
    rowStep_ = b3->GetPos().y - origin_.y;
    return true;
}

void PnlFellowInnateTree::Build() {
    const PlayerRecord* local = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    if (!local || !g_pDataTemplate) return;
    const std::int32_t profession = local->Attr(PlayerRecord::kProfession);
    // A profession outside 1 to 5 gets a null style instead of the picture.
    background_->SetBGStyle(profession >= 1 && profession <= 5 ? CHUDRes_Instance().GetBGStyle(kProfessionBackground) : nullptr);
    const std::vector<TalentRecord> talents = LocalTalents();
    for (const TalentTreeNode& node : g_pDataTemplate->GetTalentTreeNodes()) {
        if (node.profession != profession) continue;
        auto* panel = CreatePanelFromLayout<PnlFellowInnateNode>("DlgFellow_InnateTree_Node.xml", this);
        // A panel that could not be created is left out and the rest of the tree is still built.
        if (!panel) continue;
        panel->Set(node, Find(talents, node.talentId));
        panel->SetPos(origin_.x + columnStep_ * node.column, origin_.y + rowStep_ * node.row);
        nodes_.push_back(panel);
    }
    // Linking needs a second pass, since a prerequisite may stand later in the template list than
    // the talent that needs it.
    for (PnlFellowInnateNode* n : nodes_) {
        const TalentLevelTemplate* first = g_pDataTemplate->GetFellowLevelTemplate(n->GetTalentId(), 1);
        // The prerequisite is read from the level 1 template, where a negative id means there is
        // none.
        if (!first || first->preTalentId < 0) continue;
        PnlFellowInnateNode* m = GetNode(first->preTalentId);
        if (!m) continue;
        // There is room for one follower, so if two talents share a prerequisite the later one
        // stays here, while both keep their own prerequisite link and arrow.
        m->follower = n;
        n->prerequisite = m;
        auto* arrow = new CHUDArrow(this, -1, HUD_RECT());
        arrow->Connect(m, n);
        arrows_.push_back(arrow);
    }
    Refresh();
}

// Sums all layers before touching any node, because a node's requirement is compared with the
// total of a whole layer. Talents of level 3 and 2 in one layer count as 5.
void PnlFellowInnateTree::Refresh() {
    layerPoints_.clear();
    const std::vector<TalentRecord> talents = LocalTalents();
    // Talent levels are the server's: a layer's sum stops at int's limits, a level at int's top has no next.
    for (const TalentRecord& t : talents)
        if (const TalentTemplate* tmpl = g_pDataTemplate ? g_pDataTemplate->GetFellowInnateTemplate(t.talentId) : nullptr) {
            std::int32_t& points = layerPoints_[tmpl->layer];
            // Added in 64 bits and then clamped: 2147483647 plus 1 stays 2147483647 instead of
            // wrapping to a negative sum.
            points = static_cast<std::int32_t>(
                std::clamp<std::int64_t>(std::int64_t{points} + t.level, INT32_MIN, INT32_MAX));
        }
    for (PnlFellowInnateNode* n : nodes_) {
        const TalentRecord* own = Find(talents, n->GetTalentId());
        const TalentRecord* pre = n->prerequisite ? Find(talents, n->prerequisite->GetTalentId()) : nullptr;
        const std::int32_t ownLevel = own ? own->level : 0;
        const TalentLevelTemplate* next = g_pDataTemplate && ownLevel < INT32_MAX
                                              ? g_pDataTemplate->GetFellowLevelTemplate(n->GetTalentId(), ownLevel + 1)
                                              : nullptr;
        // The layer asked about is the one the next level names. Without a next level the 0 has no
        // effect, as UpdateState then keeps the button hidden.
        n->UpdateState(ownLevel, pre ? pre->level : 0, next ? GetLayerPoints(next->layerIndex) : 0);
    }
}

void PnlFellowInnateTree::Clear() {
    // Arrows go before the nodes they connect, so none outlives its ends, and each child is
    // detached before its deletion so that the panel does not keep a dead pointer.
    for (CHUDArrow* arrow : arrows_) {
        DetachChild(arrow);
        delete arrow;
    }
    arrows_.clear();
    for (PnlFellowInnateNode* node : nodes_) {
        DetachChild(node);
        delete node;
    }
    nodes_.clear();
    currentTalent = 0;
}

// Null for a talent that has no node, such as one of another profession. The pointer ends with the
// next Clear.
PnlFellowInnateNode* PnlFellowInnateTree::GetNode(std::int32_t talentId) const {
    for (PnlFellowInnateNode* n : nodes_)
        if (n->GetTalentId() == talentId) return n;
    return nullptr;
}

SlotObject* PnlFellowInnateTree::GetNodeSlotObject(std::int32_t talentId) const {
    PnlFellowInnateNode* n = GetNode(talentId);
    return n && n->GetSlot() ? n->GetSlot()->GetObject() : nullptr;
}

HUDSlot* PnlFellowInnateTree::GetNodeSlot(std::int32_t talentId) const {
    PnlFellowInnateNode* n = GetNode(talentId);
    return n ? n->GetSlot() : nullptr;
}

CHUDButton* PnlFellowInnateTree::GetNodeButton(std::int32_t talentId) const {
    PnlFellowInnateNode* n = GetNode(talentId);
    return n ? n->GetButton() : nullptr;
}

std::int32_t PnlFellowInnateTree::GetLayerPoints(std::int32_t layer) const {
    // Uses find rather than the index operator, which would add an entry for an unknown layer.
    const auto it = layerPoints_.find(layer);
    return it == layerPoints_.end() ? 0 : it->second;
}
