// The per-frame list of panels: each listed object is updated once a frame, and one that an update
// destroys or creates is neither called after it is gone nor before its first frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "GuiInterfaces/common/FrameUpdated.h"

namespace {

class Probe : public FrameUpdated {
public:
    explicit Probe(std::vector<Probe*>& log) : log_(log) {}
    void Update() override {
        log_.push_back(this);
        if (onUpdate) onUpdate();
    }
    std::function<void()> onUpdate;

private:
    std::vector<Probe*>& log_;
};

TEST(FrameUpdatedTest, UpdatesEachLivingObjectOnceAndSurvivesChangesMadeByAnUpdate) {
    std::vector<Probe*> log;
    auto first = std::make_unique<Probe>(log);
    auto second = std::make_unique<Probe>(log);
    auto third = std::make_unique<Probe>(log);
    std::unique_ptr<Probe> born;
    FrameUpdated::UpdateAll();
    EXPECT_EQ(log, (std::vector<Probe*>{first.get(), second.get(), third.get()}));

    // The first update destroys the third object and makes a new one: the third is not called, the new
    // one waits for the next frame.
    first->onUpdate = [&] {
        third.reset();
        born = std::make_unique<Probe>(log);
    };
    log.clear();
    FrameUpdated::UpdateAll();
    EXPECT_EQ(log, (std::vector<Probe*>{first.get(), second.get()}));

    first->onUpdate = nullptr;
    second.reset();
    log.clear();
    FrameUpdated::UpdateAll();
    EXPECT_EQ(log, (std::vector<Probe*>{first.get(), born.get()}));
}

} // namespace
