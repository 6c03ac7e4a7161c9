// The learner dialogs' manager: one learner dialog per teaching guide.
#pragma once

class LearnerGuiProxy {
public:
    // Once, at the end of the HUD's start-up; non-zero on success.
    int Init() {
        initialised_ = true;
        return 1;
    }
    bool IsInitialised() const { return initialised_; }

private:
    bool initialised_ = false;
};

LearnerGuiProxy& LearnerGuiProxy_Instance();
