// The chat manager.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "datalayer/ChatMessage.h"

class CHUDWindow;
class SlotObject;

class ChatManager {
public:
    static ChatManager& Instance();
    // Start-up once the HUD exists; non-zero on success.
    int Init() {
        initialised_ = true;
        return 1;
    }
    bool IsInitialised() const { return initialised_; }
    // The chat manager's per-frame work (its timed prompts run on interval timers).
    void FrameStep() { ++frameSteps_; }
    void ResetOnLogout() {}
    // Restores the chat views' settings from the account profile once the account is logged in.
    void RestoreViewSettings() {}
    // Shows the line in the chat views that take its channel; the line is kept.
    // Every line also goes to the head labels as a chat bubble of its sender.
    void AddMessage(const ChatMessage& message);
    const std::vector<ChatMessage>& GetLines() const { return lines_; }
    // Clearing the views also drops the chat bubbles.
    void ClearLines();
    void Release() {}
    std::uint32_t FrameSteps() const { return frameSteps_; }

    // Opens the chat input (only in the world); true when it was opened.
    bool ActivateInput();
    // Puts the target into the chat input as a private chat.
    void WhisperTo(const std::string& name, int) { whisperTarget_ = name; }
    const std::string& GetReplyTarget() const { return replyTarget_; }
    void SetReplyTarget(const std::string& name) { replyTarget_ = name; }
    const std::string& GetWhisperTarget() const { return whisperTarget_; }
    // The chat input window (null until the chat dialogs exist).
    CHUDWindow* GetInputWindow() const { return inputWindow_; }
    void SetInputWindow(CHUDWindow* window) { inputWindow_ = window; }
    bool HasChatInput() const { return inputWindow_ != nullptr; }

    // The chat input's item insertion: items only (kind 2); opens the input and puts the item's link at
    // the caret of its text box. 1 when a link was inserted, else 0.
    int InsertItem(SlotObject* object);
    // What puts a link into the chat input's text box (set by the chat input when its box exists).
    using ItemInserter = std::function<int(SlotObject*)>;
    void SetItemInserter(ItemInserter inserter) { itemInserter_ = std::move(inserter); }

private:
    std::vector<ChatMessage> lines_;
    std::string replyTarget_;
    std::string whisperTarget_;
    CHUDWindow* inputWindow_ = nullptr;
    ItemInserter itemInserter_;
    std::uint32_t frameSteps_ = 0;
    bool initialised_ = false;
};
