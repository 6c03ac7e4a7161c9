// The process-wide cache of compiled formulas by formula id, made and destroyed with the scene singletons.
// A formula is built from the game data on its first use and kept while the cache lives; a text that
// cannot be used is not cached.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "services/formula/Formula.h"

class FormulaCache {
public:
    FormulaCache();
    ~FormulaCache();
    FormulaCache(const FormulaCache&) = delete;
    FormulaCache& operator=(const FormulaCache&) = delete;

    // The cached formula; on a miss one built from the formula template. Null without a template, with
    // an empty text, or with a text that has no "=" or an empty side.
    Formula* GetFormula(std::int32_t formulaId);

    // The process's cache between FormulaCache_Create and FormulaCache_Destroy, else null.
    static FormulaCache* Instance();

private:
    std::map<std::int32_t, std::unique_ptr<Formula>> formulas_;
};

// Creates the process's cache when it does not exist yet.
void FormulaCache_Create();
// Destroys the process's cache with its formulas.
void FormulaCache_Destroy();
