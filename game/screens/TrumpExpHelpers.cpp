#include "game/screens/TrumpExpHelpers.h"

#include <sstream>

#include "datalayer/LevelRow.h"

std::int64_t ParseInt64(const std::string& text) {
    std::istringstream in(text);
    std::int64_t value = 0;
    in >> value; // a failed read leaves 0, an overflow the nearest limit
    return value;
}

std::int64_t GetLevelRowExp(const LevelRow* row) {
    return row ? ParseInt64(row->experience) : 0;
}
