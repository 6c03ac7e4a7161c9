// The learner dialogs' manager: one learner dialog per guide the server adds, made on the world
// screen when the guide comes, refreshed on its updates and hidden at logout. It lives for the process;
// a dialog that goes with its screen is forgotten.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "hudlib/HUDEventSink.h"

class DlgLearner;

namespace engine {
class MessageReader;
}

class LearnerGuiProxy : public CHUDEventSink {
public:
    static constexpr std::uint32_t kMsgGuideClear = 351;
    static constexpr std::uint32_t kMsgGuideAdd = 352;
    static constexpr std::uint32_t kMsgGuideUpdate = 354;
    static constexpr std::uint32_t kMsgPlayerLogin = 3;
    static constexpr std::uint32_t kMsgPlayerLogout = 4;

    ~LearnerGuiProxy() override;

    // At the end of each HUD's start-up: subscribes to the guide messages; non-zero on success.
    int Init();
    bool IsInitialised() const { return initialised_; }
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    void OnGuideAdded(std::uint32_t guideId);

    DlgLearner* FindDialog(std::uint32_t guideId) const;
    std::size_t GetDialogCount() const { return dialogs_.size(); }
    void Forget(DlgLearner* dialog);

private:
    void Unsubscribe();

    std::unordered_map<std::uint32_t, DlgLearner*> dialogs_;
    bool initialised_ = false;
};

LearnerGuiProxy& LearnerGuiProxy_Instance();
