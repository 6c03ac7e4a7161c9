/*
 * Turns a cost into a coloured rich-text paragraph and adds it to the end of the caller's text.
 * The cost is formatted first, so an empty result leaves `out` untouched, and CheckCost then
 * decides the colour.
 */
#include "game/team/AppendCostRequirement.h"

#include "datalayer/CostRecord.h"
#include "game/common/utlCurrency.h"
#include "game/richtext/RichTextBuilder.h"
#include "game/team/RequirementColour.h"

void AppendCostRequirement(const CostRecord* cost, std::string& out) {
    if (!cost) return;
    std::string text;
    FormatCostText(text, cost);
    if (text.empty()) return;
    RichTextBuilder builder;
    builder.AddText(text, GetRequirementColour(CheckCost(cost)), 10000);
    std::string paragraph;
    builder.TakeParagraph(paragraph);
    out += paragraph;
}
