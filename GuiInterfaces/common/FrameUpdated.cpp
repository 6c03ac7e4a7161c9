#include "GuiInterfaces/common/FrameUpdated.h"

#include <vector>

FrameUpdated* FrameUpdated::first_ = nullptr;

FrameUpdated::FrameUpdated() : next_(first_) {
    if (first_) first_->prev_ = this;
    first_ = this;
}

FrameUpdated::~FrameUpdated() {
    if (prev_)
        prev_->next_ = next_;
    else
        first_ = next_;
    if (next_) next_->prev_ = prev_;
}

bool FrameUpdated::IsListed(const FrameUpdated* object) {
    for (const FrameUpdated* listed = first_; listed; listed = listed->next_)
        if (listed == object) return true;
    return false;
}

void FrameUpdated::UpdateAll() {
    // An update may create or destroy panels: each one listed at the start runs if it is still there.
    std::vector<FrameUpdated*> snapshot;
    for (FrameUpdated* listed = first_; listed; listed = listed->next_) snapshot.push_back(listed);
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
        if (IsListed(*it)) (*it)->Update();
}
