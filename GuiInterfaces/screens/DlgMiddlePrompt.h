// The dialog read from "DlgMiddlePrompt.xml" on the world screen: short lines rolling in the middle of the
// screen and fading out, one pinned line, the middle-prompt bulletins and the system bulletins.
#pragma once

#include <cstdint>
#include <string>

#include "GuiInterfaces/screens/BulletinRepeatTimers.h"
#include "hudlib/HUDDialog.h"

class CHUDRoller;

namespace engine {
class MessageReader;
}

class DlgMiddlePrompt : public CHUDDialog {
public:
    static constexpr std::int32_t kBulletinKind = 1;

    // Becomes the module-wide instance and subscribes its game messages.
    DlgMiddlePrompt();
    ~DlgMiddlePrompt() override;

    int OnInitDialog() override;

    // A new line in the colour (ARGB; -1 opaque white); "\r\n" becomes two blanks.
    void AddRollingMessage(const std::wstring& text, std::int32_t colour);
    void AddRollingMessageA(const char* utf8, std::int32_t colour);

    // 1 for its five ids.
    int HandleGameMessage(std::uint32_t messageId, engine::MessageReader* reader);

    CHUDRoller* GetRoller() const { return roller_; }
    const BulletinRepeatTimers& GetRepeatTimers() const { return timers_; }

private:
    void OnRepeatTimer(std::int32_t bulletinId);
    void UpdatePinnedLine();
    void ShowSystemBulletin(engine::MessageReader* reader);

    CHUDRoller* roller_ = nullptr;
    BulletinRepeatTimers timers_;
};

// Null while the dialog does not exist.
extern DlgMiddlePrompt* g_pDlgMiddlePrompt;
