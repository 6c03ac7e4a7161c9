/*
 * An id is the text's position in the list, so ids hold until the list is cleared.
 */
#include "game/activities/RankGroupTable.h"

std::int32_t RankGroupTable::IdOf(const std::string& text) {
    for (std::size_t i = 0; i < texts_.size(); ++i)
        if (texts_[i] == text) return static_cast<std::int32_t>(i);
    texts_.push_back(text);
    return static_cast<std::int32_t>(texts_.size() - 1);
}
