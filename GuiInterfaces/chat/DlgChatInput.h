// The dialog read from "DlgChat_Input.xml" on the world screen: the chat input line.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/richtext/GuiRecordEvent.h"
#include "hudlib/HUDDialog.h"

class DlgChatInput : public CHUDDialog {
public:
    static constexpr std::size_t kRecordSize = GuiRecordEvent::kRecordSize; // an item link's whole record

    struct Link {
        int kind = 0;
        std::array<std::uint8_t, kRecordSize> record{};
    };

    // Becomes the module-wide instance.
    DlgChatInput();
    ~DlgChatInput() override;
    DlgChatInput(const DlgChatInput&) = delete;
    DlgChatInput& operator=(const DlgChatInput&) = delete;

    // Puts an item link (its kind and record) into the input; 1 when it was taken.
    int InsertLink(int kind, const std::uint8_t* record);
    const std::vector<Link>& GetLinks() const { return links_; }

private:
    std::vector<Link> links_;
};

// Null while the dialog does not exist.
extern DlgChatInput* g_pDlgChatInput;
