// The chat input read from "DlgChat_Input.xml" on the world screen: the channel button with its menu, the
// recent private targets, the rich edit box, the face button and the Enter button. Idle, it slides left so
// that only the Enter button shows and the channel shortcut bar takes its place. It turns typed emote
// shortcuts into faces and "//" aliases into a channel switch, keeps each channel's least time between two
// lines, and hands a finished line to the chat manager (event 1001; "@" commands of game masters 1002).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDComboBox;
class CHUDEventArgs;
class CHUDMenu;
class CHUDMenuEventArgs;
class DlgChat_ChannelShortCut;
class HUDRichEditBox;
class SlotObject;

namespace engine {
class MessageReader;
}

class DlgChatInput : public CHUDDialog {
public:
    static constexpr std::size_t kMaxTargets = 6;
    static constexpr int kEventSend = 1001;
    static constexpr int kEventCommand = 1002;

    // What a submit came to.
    enum class Result { Opened, Sent, Empty, Busy, Level };

    // Becomes the module-wide instance.
    DlgChatInput();
    ~DlgChatInput() override;
    DlgChatInput(const DlgChatInput&) = delete;
    DlgChatInput& operator=(const DlgChatInput&) = delete;

    int OnInitDialog() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    void Open();
    void Collapse();
    bool IsOpen() const { return open_; }
    bool IsCollapsed() const { return collapsed_; }
    // Enter: opens a collapsed input, else sends the line.
    Result Submit();
    void SelectChannel(int index);
    // Opens the input on the channel of the flag (index 0 for a flag without a row).
    void SelectChannelByFlag(std::uint32_t flag);
    // Tab: the next enabled channel of the menu (the previous one with `backwards`).
    void CycleChannel(bool backwards);
    int GetChannel() const { return channel_; }
    void SetPrivateTarget(const std::wstring& name);
    void AddRecentTarget(const std::wstring& name);
    const std::deque<std::wstring>& GetRecentTargets() const { return targets_; }
    int InsertChatFace(int faceId);
    // Items only (kind 2): opens the input and puts the item's link at the caret; 1 when inserted.
    int InsertItem(SlotObject* object);
    // A link of a kind and its record; 1 when inserted.
    int InsertLink(int kind, const std::uint8_t* record);
    void Reset();
    // Emote shortcuts and channel aliases of the typed text.
    void OnTextChanged();

    HUDRichEditBox* GetEdit() const { return edit_; }
    CHUDComboBox* GetTargetBox() const { return targetBox_; }
    CHUDMenu* GetChannelMenu() const { return menu_; }
    CHUDButton* GetChannelButton() const { return channelButton_; }
    CHUDButton* GetFaceButton() const { return faceButton_; }
    DlgChat_ChannelShortCut* GetShortcutBar() const { return shortcutBar_; }

private:
    void OnChannelButton(CHUDEventArgs*);
    void OnChannelMenu(CHUDMenuEventArgs* args);
    void OnTargetChosen(CHUDEventArgs*);
    void OnEditChanged(CHUDEventArgs*);
    void OnFaceButton(CHUDEventArgs*);
    void OnEnterButton(CHUDEventArgs*);
    void AfterSubmit(Result result);
    int LocalLevel() const;
    bool MayUseLowLevel() const;
    void Slide(int dx);

    CHUDButton* channelButton_ = nullptr;
    CHUDComboBox* targetBox_ = nullptr;
    HUDRichEditBox* edit_ = nullptr;
    CHUDButton* faceButton_ = nullptr;
    CHUDButton* enterButton_ = nullptr;
    CHUDMenu* menu_ = nullptr;
    DlgChat_ChannelShortCut* shortcutBar_ = nullptr;
    int channel_ = 0;
    std::deque<std::wstring> targets_;
    bool collapsed_ = false;
    int slide_ = 0;
    std::array<float, 11> lastSent_{};
    bool open_ = false;
    bool focusableWhenOpen_ = true;
    bool aliasApplied_ = false;
    bool pasting_ = false;
};

// Null while the dialog does not exist.
extern DlgChatInput* g_pDlgChatInput;
