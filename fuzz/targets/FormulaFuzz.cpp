// Formulas: the input as a formula text of the game data, built and evaluated with a player whose
// attributes come from the input's first bytes. A formula gives a finite number, 0 when refused.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "services/formula/Formula.h"
#include "services/formula/FormulaDataSource.h"

namespace {

class FuzzFormulaData : public FormulaDataSource {
public:
    const PlayerRecord* GetLocalPlayerRecord() override { return &player; }
    const std::vector<ItemInstanceRecord>* GetContainer(int) override { return &items; }
    const ItemTemplate* GetItemTemplate(std::int32_t) override { return &ticket; }
    const FormulaTemplate* GetFormulaTemplate(std::int32_t) override { return nullptr; }

    PlayerRecord player;
    std::vector<ItemInstanceRecord> items;
    ItemTemplate ticket;
};

FuzzFormulaData* g_data = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_data = new FuzzFormulaData();
    g_data->ticket.kind = 36;
    g_data->items.resize(1);
    FormulaDataSource::Install(g_data);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    static const int kAttributes[] = {34,  38,  39,  41,  297, 279, 284, 285, 286, 287, 288,
                                      289, 299, 300, 281, 282, 283, 37,  290, 311, 115};
    for (int attribute : kAttributes) g_data->player.SetAttr(attribute, static_cast<std::int32_t>(in.U32()));
    g_data->items[0].count = static_cast<std::int32_t>(in.U32());
    Formula formula(in.RestAsText());
    const double value = formula.Evaluate();
    if (!std::isfinite(value)) std::abort();
    if (formula.Status() != Formula::kStatusOk && value != 0.0) std::abort();
    return 0;
}
