#include "GuiInterfaces/common/FrameUpdated.h"

#include <algorithm>
#include <vector>

namespace {

// Kept to the end of the process: panels may outlive the statics.
std::vector<FrameUpdated*>& Listed() {
    static std::vector<FrameUpdated*>* listed = new std::vector<FrameUpdated*>();
    return *listed;
}

} // namespace

FrameUpdated::FrameUpdated() {
    Listed().push_back(this);
}

FrameUpdated::~FrameUpdated() {
    std::vector<FrameUpdated*>& listed = Listed();
    listed.erase(std::remove(listed.begin(), listed.end(), this), listed.end());
}

void FrameUpdated::UpdateAll() {
    const std::vector<FrameUpdated*> snapshot = Listed();
    for (FrameUpdated* object : snapshot) {
        const std::vector<FrameUpdated*>& listed = Listed();
        if (std::find(listed.begin(), listed.end(), object) != listed.end()) object->Update();
    }
}
