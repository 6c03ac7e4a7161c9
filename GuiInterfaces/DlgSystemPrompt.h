// The dialog read from "DlgSystem_Prompt.xml" on the world screen: the system message window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hudlib/HUDDialog.h"

class DlgSystemPrompt : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgSystemPrompt();
    ~DlgSystemPrompt() override;

    struct Message {
        std::string text; // multi-byte
        std::int32_t color = -1;
    };
    // Appends a multi-byte text in the colour (-1: the default colour).
    void AddMessageA(const char* text, std::int32_t color);
    const std::vector<Message>& GetMessages() const { return messages_; }

private:
    std::vector<Message> messages_;
};

// Null while the dialog does not exist.
extern DlgSystemPrompt* g_pDlgSystemPrompt;
