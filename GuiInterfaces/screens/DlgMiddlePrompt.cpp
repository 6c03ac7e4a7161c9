/*
 * Feeds the rolling message line in the middle of the screen from server messages, bulletins and
 * other dialogs. HandleGameMessage() receives the subscribed messages; texts that roll end up in
 * AddRollingMessage(). A standing bulletin is pinned to the roller and silences the repeat timers,
 * and without one the timers bring back the repeated bulletins. System bulletins can also go to
 * the system prompt and the chat, as their flags say.
 */
#include "GuiInterfaces/screens/DlgMiddlePrompt.h"
#include "game/common/DialogLinks.h"

#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "GuiInterfaces/screens/ExpandCoinMarker.h"
#include "GuiInterfaces/screens/PinRollerMessage.h"
#include "GuiInterfaces/common/PromptSound.h"
#include "GuiInterfaces/common/ReplaceLineBreaks.h"
#include "datalayer/GameData.h"
#include "datalayer/CChatSpec.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "game/richtext/RichMarkup.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDRoller.h"
#include "services/text/TextConversion.h"
#include "shell/DataLayer.h"
#include "shell/EngineInterfaces.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"
#include "shell/TakeEngineText.h"

DlgMiddlePrompt* g_pDlgMiddlePrompt = nullptr;

namespace {

constexpr std::uint32_t kMsgMiddlePrompt = 197;   // INLMSG_GS2C_MIDDLE_PROMPT
constexpr std::uint32_t kMsgFixBulletin = 307;    // INLMSG_CHAT_FIX_BULLETIN
constexpr std::uint32_t kSubscribedIds[] = {kMsgPlayerLogout, kMsgMiddlePrompt, kMsgBulletinUpdate, kMsgFixBulletin,
                                            kMsgSystemBulletin};

constexpr std::size_t kFixBulletinBuffer = 512;
constexpr std::size_t kSystemBulletinBuffer = 1024;

constexpr std::int32_t kFlagSystemWindow = 0x1;
constexpr std::int32_t kFlagMiddlePrompt = 0x2;
constexpr std::int32_t kFlagChat = 0x4;
constexpr std::int32_t kFlagChannel16 = 0x4000;
constexpr std::int32_t kFlagChannel4000 = 0x1000000;
constexpr int kChatFontStyle = 10000;

std::string TakeText(engine::MessageReader* reader, std::size_t buffer) {
    // The string is made as large as the read limit so the reader can write into it, then cut to
    // the length reported back.
    std::string text(buffer, '\0');
    text.resize(reader->TakeText(&text[0], buffer));
    return text;
}

// The chat line of a system bulletin: one String element of the text, escaped.
ChatMessage BulletinChatLine(const std::string& text, std::uint32_t colour, std::int32_t flags, std::int32_t extra) {
    ChatMessage line;
    std::wstring wide;
    // XmlEscape() works on wide text, hence the way from UTF-8 to wide and back.
    StringToWide(text, wide, true);
    XmlEscape(wide);
    std::string escaped;
    WideToString(wide, escaped, true);
    std::string element;
    RichMarkup_String(element, 0, escaped, colour, kChatFontStyle);
    line.text = RichMarkup_Open(3) + element + RichMarkup_Close(3);
    line.flags = ChatMessage::kSystem;
    // The first flag wins if both are set. Flags 0x4004 give channel 16 and mark the line as a
    // notice post; flags 0x4 alone leave a plain system line with param1 untouched.
    if (flags & kFlagChannel16)
        line.flags = 16;
    else if (flags & kFlagChannel4000)
        line.flags = 0x4000;
    if (line.flags != ChatMessage::kSystem) line.param1 = ChatMessage::kNoticePost;
    line.param0 = static_cast<std::uint32_t>(extra);
    return line;
}

} // namespace

DlgMiddlePrompt::DlgMiddlePrompt()
    : CHUDDialog(nullptr, -1, HUD_RECT()), timers_(kBulletinKind, [this](std::int32_t id) { OnRepeatTimer(id); }) {
    g_pDlgMiddlePrompt = this;
    // The link goes through the global instead of capturing this, so a call made after the dialog
    // is destroyed does nothing.
    DialogLinks::Get().addRollingMessage = [](const std::wstring& text, std::int32_t colour) {
        if (g_pDlgMiddlePrompt) g_pDlgMiddlePrompt->AddRollingMessage(text, colour);
    };
    for (std::uint32_t id : kSubscribedIds)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgMiddlePrompt::HandleGameMessage));
}

DlgMiddlePrompt::~DlgMiddlePrompt() {
    // Walks the same list as the constructor, so each subscription is matched by its removal.
    for (std::uint32_t id : kSubscribedIds) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgMiddlePrompt == this) g_pDlgMiddlePrompt = nullptr;
}

int DlgMiddlePrompt::OnInitDialog() {
    // A missing roller does not fail the load; the methods that use it test for null or hand it
    // on.
    roller_ = dynamic_cast<CHUDRoller*>(FindChildByName("dlgMiddlePrompt_msgRoller"));
    return 1;
}

void DlgMiddlePrompt::AddRollingMessage(const std::wstring& text, std::int32_t colour) {
    if (!roller_) return;
    std::wstring line = text;
    // The roller shows a single line, so breaks are replaced, in a copy because the caller's text
    // is const.
    ReplaceLineBreaks(line);
    roller_->AddMessage(line, static_cast<std::uint32_t>(colour));
}

void DlgMiddlePrompt::AddRollingMessageA(const char* utf8, std::int32_t colour) {
    if (!utf8) return;
    std::wstring wide;
    MultiByteToWide(utf8, wide, true);
    AddRollingMessage(wide, colour);
}

int DlgMiddlePrompt::HandleGameMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (!reader) return 1;
    switch (messageId) {
        case kMsgPlayerLogout:
            // Stops the repeated bulletins of the session that is ending.
            timers_.Drop();
            break;
        case kMsgMiddlePrompt: {
            const std::string text = TakeEngineText(*reader);
            const auto colourStyle = static_cast<std::int32_t>(reader->TakeBits(32));
            const auto soundId = static_cast<std::int32_t>(reader->TakeBits(32));
            // Checked after the last field is read and before anything is shown or played, so a
            // message cut short has no effect.
            if (RefuseCutMessage(*reader, messageId, "DlgMiddlePrompt")) break;
            if (g_pLTClient)
                AddRollingMessageA(text.c_str(), static_cast<std::int32_t>(CHUDRes_Instance().GetColor(colourStyle)));
            // A sound id of -1 means that no sound is played.
            if (soundId != -1) PlayPromptSound(soundId);
            break;
        }
        case kMsgBulletinUpdate:
            UpdatePinnedLine();
            break;
        case kMsgFixBulletin: {
            // The colour comes before the text here and is used as it stands, whereas the middle
            // prompt sends a style number that GetColor() has to resolve.
            const auto colour = static_cast<std::int32_t>(reader->TakeBits(32));
            const std::string text = TakeText(reader, kFixBulletinBuffer);
            if (!RefuseCutMessage(*reader, messageId, "DlgMiddlePrompt")) AddRollingMessageA(text.c_str(), colour);
            break;
        }
        case kMsgSystemBulletin:
            ShowSystemBulletin(reader);
            break;
        default:
            break;
    }
    return 1;
}

void DlgMiddlePrompt::OnRepeatTimer(std::int32_t bulletinId) {
    if (!g_pChatSpec) return;
    // Looks the bulletin up at every firing, so one that no longer exists adds nothing.
    if (const BulletinRecord* record = g_pChatSpec->GetPromptText(kBulletinKind, bulletinId))
        AddRollingMessageA(record->text.c_str(),
                           static_cast<std::int32_t>(CHUDRes_Instance().GetColor(record->colorStyle)));
}

void DlgMiddlePrompt::UpdatePinnedLine() {
    const BulletinRecord* standing = g_pChatSpec ? g_pChatSpec->GetBulletinPage(kBulletinKind) : nullptr;
    if (standing) {
        std::wstring text;
        MultiByteToWide(standing->text.c_str(), text, true);
        PinRollerMessage(roller_, text, CHUDRes_Instance().GetColor(standing->colorStyle));
        // While a line is pinned the repeated bulletins must not roll, so their timers are dropped
        // until the standing bulletin is gone.
        timers_.Drop();
        return;
    }
    if (roller_) {
        // Without a standing bulletin the pinned line is emptied, the roller moves again and the
        // timers start over.
        roller_->SetFixedMessage(std::wstring(), 0xFFFFFFFF);
        roller_->Resume();
    }
    timers_.Restart();
}

void DlgMiddlePrompt::ShowSystemBulletin(engine::MessageReader* reader) {
    const auto colourStyle = static_cast<std::int32_t>(reader->TakeBits(32));
    const auto soundId = static_cast<std::int32_t>(reader->TakeBits(32));
    const auto flags = static_cast<std::int32_t>(reader->TakeBits(32));
    const std::string text = ExpandCoinMarker(TakeText(reader, kSystemBulletinBuffer));
    // Stops before the sound and every output, so a bulletin cut short leaves no trace in any of
    // the three places.
    if (RefuseCutMessage(*reader, kMsgSystemBulletin, "DlgMiddlePrompt")) return;
    // The value after the text is the server's alone: a bulletin the client loops back to itself ends with
    // the text.
    const auto extra = reader->BitSize() - reader->Tell() >= 32 ? static_cast<std::int32_t>(reader->TakeBits(32)) : 0;
    if (soundId != -1) PlayPromptSound(soundId);
    const std::uint32_t colour = CHUDRes_Instance().GetColor(colourStyle);
    // The three targets are tested independently: flags 0x3 reach the system prompt and the
    // roller, 0x6 the roller and the chat. The chat line takes its channel from the higher bits,
    // but those have no effect unless 0x4 is set too.
    if ((flags & kFlagSystemWindow) && g_pDlgSystemPrompt)
        g_pDlgSystemPrompt->AddMessageA(text.c_str(), static_cast<std::int32_t>(colour));
    if (flags & kFlagMiddlePrompt) AddRollingMessageA(text.c_str(), static_cast<std::int32_t>(colour));
    if (flags & kFlagChat) ChatManager::Instance().AddMessage(BulletinChatLine(text, colour, flags, extra));
}
