/*
 * Replaces the existence-time line of the item tooltip with the record's own time when the record
 * has one.
 */
#include "game/hints/TemplateItemHint.h"

#include "datalayer/TemplateItemRecord.h"
#include "hudlib/HUDDurationText.h"

TemplateItemHint::TemplateItemHint() = default;
TemplateItemHint::~TemplateItemHint() = default;

std::string* TemplateItemHint::ExistTimeLine(std::string* out) {
    out->clear();
    if (!record_ || record_->existTime == 0) return ItemHint::ExistTimeLine(out);
    // A negative time is shown as 0 seconds; only a time of exactly 0, or no record, leaves the
    // line to ItemHint.
    const std::int64_t seconds = record_->existTime < 0 ? 0 : record_->existTime;
    return FormatLine(out, "IDS_HINT_ITEM_EXIST_TIME", kGold, FormatDurationLargest(seconds, 10));
}
