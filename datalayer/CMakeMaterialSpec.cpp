/*
 * Holds the crafting state and replaces it from two messages: one carries everything, the other
 * just the learned recipes. Recipes are kept twice, in a set for lookups and in a vector for the
 * server's order, and LearnRecipe keeps the two in step. Payloads are read whole before anything
 * is stored.
 */
#include "datalayer/CMakeMaterialSpec.h"

#include <string>
#include <utility>

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

namespace {

constexpr std::uint32_t kMsgMakeShow = 496;      // INLMSG_MAKE_SHOW
constexpr std::uint32_t kMsgFormulaUpdate = 510; // INLMSG_MAKEMATERIAL_FORMULA_UPDATE

// All or nothing: out is assigned only after every id was read. The count is held against the
// limit before the vector is sized by it.
bool ReadIds(engine::MessageReader& r, std::vector<std::int32_t>& out) {
    const unsigned n = r.TakeBits(16);
    if (r.Overrun() || n > datalayer::PayloadCodec::kMaxListCount) return false;
    std::vector<std::int32_t> ids(n);
    for (std::int32_t& id : ids) id = static_cast<std::int32_t>(r.TakeBits(32));
    if (r.Overrun()) return false;
    out = std::move(ids);
    return true;
}

} // namespace

void CMakeMaterialSpec::LearnRecipe(std::int32_t recipeId) {
    // insert reports whether the id was new, so a repeat is not listed again: 5, 7, 5 leaves the
    // order 5, 7.
    if (learned_.insert(recipeId).second) state_.learned.push_back(recipeId);
}

void CMakeMaterialSpec::Clear() {
    learned_.clear();
    categories_.clear();
    state_ = MakeState();
    hasSkill_ = false;
}

void CMakeMaterialSpec::SetMakeSkill(std::int32_t spellId, std::int32_t points) {
    skill_.spellId = spellId;
    skill_.points = points;
    // With spell 0 GetMakeSkill returns null, whatever points were stored.
    hasSkill_ = spellId != 0;
}

void CMakeMaterialSpec::RegisterIntake(datalayer::DataIntake& intake) {
    // [u32 show], then [u8 available][u16 n][n x u32 learned recipe][u16 m][m x u32 category][u32 skill
    // spell (0 none)][u32 skill points]: the whole crafting state (without it, or cut, nothing changes).
    intake.On(kMsgMakeShow, [this](engine::MessageReader& r) {
        r.TakeBits(32);
        if (r.Overrun() || r.AtEnd()) return;
        const std::uint32_t available = r.TakeBits(8);
        std::vector<std::int32_t> recipes, categories;
        if (!ReadIds(r, recipes) || !ReadIds(r, categories)) {
            datalayer::DataLog::Write("message 496: crafting state too short; refused");
            return;
        }
        const auto spell = static_cast<std::int32_t>(r.TakeBits(32));
        const auto points = static_cast<std::int32_t>(r.TakeBits(32));
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 496: crafting skill missing; refused");
            return;
        }
        // Must come after the last refusal and before the refill, since it empties everything the
        // next lines set.
        Clear();
        state_.available = available ? 1 : 0;
        for (std::int32_t id : recipes) LearnRecipe(id);
        categories_.insert(categories.begin(), categories.end());
        SetMakeSkill(spell, points);
    });
    // [u16 n][n x u32 recipe]: the learned recipes, replaced whole.
    intake.On(kMsgFormulaUpdate, [this](engine::MessageReader& r) {
        std::vector<std::int32_t> recipes;
        if (!ReadIds(r, recipes)) return;
        // Both go together: an id left in the set would be skipped by LearnRecipe and never reach
        // the emptied vector. Clear() would also drop the categories and the skill.
        learned_.clear();
        state_.learned.clear();
        for (std::int32_t id : recipes) LearnRecipe(id);
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) { Clear(); });
}
