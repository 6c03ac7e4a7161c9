/*
 * Compares what the talent widgets show with the stored records and lists the differences, and
 * separately finds the buff that forbids a commit. Widget numbers are turned into data slots by
 * TalentSlotNumbers, so the result depends on the partner's template.
 */
#include "game/partner/TalentArrangement.h"

#include "datalayer/PartnerTemplate.h"
#include "datalayer/TalentRecord.h"
#include "game/partner/TalentSlotNumbers.h"

std::vector<TalentChange> TalentArrangement::Changes(const Widget (&widgets)[27], const PartnerTemplate* tmpl,
                                                     std::uint32_t ownerId, const std::vector<TalentRecord>& talents) {
    std::vector<TalentChange> changes;
    for (int i = 0; i < TalentSlotNumbers::kWidgets; ++i) {
        const Widget& w = widgets[i];
        if (!w.visible || !w.enabled) continue;
        const int bank = TalentSlotNumbers::BankOfWidget(i);
        const int n = TalentSlotNumbers::WidgetToData(tmpl, i);
        // Without a template every widget ends here and the list stays empty.
        if (n < 0) continue;
        const TalentRecord* current = nullptr;
        for (const TalentRecord& t : talents)
            if (t.ownerId == ownerId && t.slot == n) {
                current = &t;
                break;
            }
        // A record holding talent 5 under a widget showing 0 yields a change to 0, which empties
        // the slot. With no record, an empty widget is no change. A record of another bank yields
        // none either.
        if ((!current && w.shownTalent != 0) ||
            (current && current->talentId != w.shownTalent && current->bank == bank))
            changes.push_back({bank, n, w.shownTalent});
    }
    return changes;
}

int TalentArrangement::BlockingBuffError(const std::function<bool(std::int32_t kind)>& hasBuffKind) {
    // The order is the priority: with kinds 10 and 114 both present, 17334 is returned.
    static const struct {
        std::int32_t kind;
        int error;
    } kBlocks[] = {{114, 17334}, {10, 17329}, {109, 17331}, {110, 17332}, {111, 17330}, {112, 17333}};
    if (!hasBuffKind) return 0;
    for (const auto& b : kBlocks)
        if (hasBuffKind(b.kind)) return b.error;
    return 0;
}
