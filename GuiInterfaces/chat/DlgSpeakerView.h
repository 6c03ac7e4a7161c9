// The speaker banner read from "DlgChat_SpeakerView.xml" on the world screen: the newest speaker line,
// above the highest visible chat view, for the display time of the speaker item used, with the item's
// interface effect and, for the sender, its sound. Clicks that hit no link or control reach the world.
#pragma once

#include <cstdint>
#include <string>

#include "engine/LTTypes.h"
#include "hudlib/HUDDialog.h"
#include "services/system/PerfTimer.h"

class GuiRecordEvent;
class InterfaceFXMgr;
class RichDocument;
struct ChatMessage;

namespace engine {
class MessageReader;
}

class DlgSpeakerView : public CHUDDialog {
public:
    static constexpr int kSplit = 1201;
    // The three heights of the top view, the bottom view and the banner stay below this.
    static constexpr int kMaxStackHeight = 595;

    // Becomes the module-wide instance.
    DlgSpeakerView();
    ~DlgSpeakerView() override;
    DlgSpeakerView(const DlgSpeakerView&) = delete;
    DlgSpeakerView& operator=(const DlgSpeakerView&) = delete;

    int OnInitDialog() override;
    void Update() override;
    void OnMouseLeave() override;
    void OnLeftButtonDown(CHUDMouseMsg& msg) override;
    void OnLeftButtonUp(CHUDMouseMsg& msg) override;
    void OnRightButtonDown(CHUDMouseMsg& msg) override;
    void OnRightButtonUp(CHUDMouseMsg& msg) override;
    void OnMouseMove(CHUDMouseMsg& msg) override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    void SetInterfaceFXMgr(InterfaceFXMgr* effects) { effects_ = effects; }
    InterfaceFXMgr* GetInterfaceFXMgr() const { return effects_; }
    // A speaker line that passed the chat manager's block tests.
    void ShowLine(const ChatMessage& message);
    // The speaker input's preview: the markup as a speaker line of the local player; empty on failure.
    void BuildPreview(std::string& out, const std::string& markup, int colorStyle) const;
    // Sits on the highest visible chat view (left edges aligned); stays put without one.
    void Relayout();
    // Hidden, emptied, its effect and sound stopped.
    void Reset();
    std::int32_t GetPlayingSound() const { return sound_; }
    RichDocument* GetLabel() const { return label_; }

private:
    void Showing();
    void OnLinkInsert(GuiRecordEvent* args);
    engine::LTVector EffectPosition() const;
    void StartEffect();
    void StopEffect();

    RichDocument* label_ = nullptr;
    PerfTimer timer_;
    bool timing_ = false;
    std::string effectName_;
    std::int32_t effectKind_ = 0;
    InterfaceFXMgr* effects_ = nullptr;
    std::int32_t sound_ = -1;
};

// Null until the dialog is created.
extern DlgSpeakerView* g_pDlgSpeakerView;
