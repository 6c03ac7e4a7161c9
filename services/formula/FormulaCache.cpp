#include "services/formula/FormulaCache.h"

#include "services/formula/FormulaDataSource.h"

namespace {
std::unique_ptr<FormulaCache> g_formulaCache;
}

FormulaCache::FormulaCache() = default;
FormulaCache::~FormulaCache() = default;

FormulaCache* FormulaCache::Instance() {
    return g_formulaCache.get();
}

void FormulaCache_Create() {
    if (!g_formulaCache) g_formulaCache = std::make_unique<FormulaCache>();
}

void FormulaCache_Destroy() {
    g_formulaCache.reset();
}

Formula* FormulaCache::GetFormula(std::int32_t formulaId) {
    auto it = formulas_.find(formulaId);
    if (it != formulas_.end()) return it->second.get();
    const FormulaTemplate* t = FormulaDataSource::Current().GetFormulaTemplate(formulaId);
    if (!t || t->text.empty()) return nullptr;
    auto formula = std::make_unique<Formula>(t->text);
    if (formula->Status() != Formula::kStatusOk) return nullptr;
    return formulas_.emplace(formulaId, std::move(formula)).first->second.get();
}
