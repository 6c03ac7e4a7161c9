#include "scene/DebugLineSet.h"

#include <algorithm>

void DebugLineSet::AddOrReplace(const DebugLine& line) {
    for (DebugLine& existing : lines_) {
        if (existing.id == line.id) {
            existing = line;
            return;
        }
    }
    lines_.push_back(line);
}

void DebugLineSet::Remove(std::int32_t id) {
    lines_.erase(std::remove_if(lines_.begin(), lines_.end(), [id](const DebugLine& l) { return l.id == id; }),
                 lines_.end());
}

DebugLineSet& DebugLineSet_Instance() {
    static DebugLineSet lines;
    return lines;
}
