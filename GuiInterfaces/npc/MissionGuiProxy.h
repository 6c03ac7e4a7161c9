// The mission log, toggled by the hotkey L.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDDialog.h"

class MissionGuiProxy : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    MissionGuiProxy();
    ~MissionGuiProxy() override;

    // A clicked link of a description page or of the NPC talk page: kind 1 walks to the NPC of the id,
    // kind 2 asks the server (INLMSG_C2D_QUEST_QUERY_SELECT), any other goes to the talk dialog.
    void OnLinkClicked(const std::string& idText, std::int32_t customData);
    // A search-page text the NPC talk sent (talk type 0x10005).
    void ShowQueryText(const std::string& markup) { queryText_ = markup; }

    // The location the player is being walked to (0: none).
    void SetAutoPathTarget(std::int32_t locationId) { autoPathTarget_ = locationId; }
    std::int32_t GetAutoPathTarget() const { return autoPathTarget_; }

private:
    std::int32_t autoPathTarget_ = 0;
    std::string queryText_;
};

// Null while the dialog does not exist.
extern MissionGuiProxy* g_pMissionGuiProxy;
