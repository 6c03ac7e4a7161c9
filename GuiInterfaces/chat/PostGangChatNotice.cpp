/*
 * Puts a plain-text notice into the gang channel by building one rich-text paragraph and handing
 * it to the chat manager as an ordinary message.
 */
#include "GuiInterfaces/chat/PostGangChatNotice.h"

#include "datalayer/ChatMessage.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichTextBuilder.h"
#include "hudlib/CHUDRes.h"
#include "platform/Encoding.h"

namespace {

constexpr int kColorStyle = 10000;
constexpr int kFontStyle = 10000;

} // namespace

void PostGangChatNotice(const std::wstring& text) {
    const CHUDColorStyle* style = CHUDRes_Instance().GetColorStyle(kColorStyle);
    // The text is plain: gang names from the server in it must not turn into markup.
    std::wstring plain = text;
    // Comes before AddText, so a name such as <b> is shown as typed.
    XmlEscape(plain);
    RichTextBuilder builder;
    // Without the colour style the text is drawn in white.
    builder.AddText(platform::WideToUtf8(plain), style ? style->colors[0][0] : 0xFFFFFFFFu, kFontStyle);
    std::string paragraph;
    builder.TakeParagraph(paragraph);
    ChatMessage line;
    line.flags = ChatMessage::kGang;
    line.text = RichMarkup_Open(1) + paragraph + RichMarkup_Close(1);
    ChatManager::Instance().AddMessage(line);
}
