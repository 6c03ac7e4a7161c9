// The second middle-of-screen prompt (layout "DlgMiddlePromptb.xml"): system bulletins marked for it roll
// by on one roller and fade, with their sound and with a money amount written into the text.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDDialog.h"

class CHUDRoller;

namespace engine {
class MessageReader;
}

class DlgMiddlePromptb : public CHUDDialog {
public:
    static constexpr std::int32_t kFlagRoll = 8;
    static constexpr std::uint32_t kNoStyleColour = 0xFFFF0000;

    // Becomes the module-wide instance and subscribes its game messages.
    DlgMiddlePromptb();
    ~DlgMiddlePromptb() override;

    // 0 without the roller.
    int OnInitDialog() override;
    // 1 for every message.
    int OnGameMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // The first "#coin:<amount>#" of the text becomes the money text of the amount (UTF-8); a marker
    // without its closing "#" runs to the end of the text. Later markers stay as they are.
    static std::string ExpandMoneyMarker(const std::string& text);

    CHUDRoller* GetRoller() const { return roller_; }

private:
    void ShowBulletin(engine::MessageReader* reader);

    CHUDRoller* roller_ = nullptr;
};

// Null while the dialog does not exist.
extern DlgMiddlePromptb* g_pDlgMiddlePromptb;
