// The activity tracker ("DlgActivityTrack.xml" on the world screen). For now it keeps the tracker option
// the daily assistant sets and works out its visibility (from level 20 while the option is on); until it
// has rows to show it only hides, so that an empty window never takes the activation from another.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

namespace engine {
class MessageReader;
}

class DlgActivityTrack : public CHUDDialog {
public:
    static constexpr std::int32_t kMinLevel = 20;

    // Becomes the module-wide instance.
    DlgActivityTrack();
    ~DlgActivityTrack() override;
    DlgActivityTrack(const DlgActivityTrack&) = delete;
    DlgActivityTrack& operator=(const DlgActivityTrack&) = delete;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    // Stores the option, then shows or hides the tracker by it and the local player's level.
    void SetTrackerEnabled(bool on);
    bool IsTrackerEnabled() const { return enabled_; }
    void UpdateVisibility();
    // What the visibility rule last decided.
    bool IsShownByRule() const { return shownByRule_; }

private:
    bool enabled_ = true;
    bool shownByRule_ = false;
};

// Null while the dialog does not exist.
extern DlgActivityTrack* g_pDlgActivityTrack;
