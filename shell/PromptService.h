// Shows errors by id and short notices as bottom prompts. An error's text comes from the data
// layer's error record when it has one (shown as a system bulletin with the record's colour, sound
// and place), else from the built-in table (a bottom prompt), else "Unknown error message". The
// messages are looped back through the engine and handled on a later delivery pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Format.h"

class PromptService {
public:
    // Bytes a formatted text keeps at most (a 1,024-byte buffer with its terminator).
    static constexpr std::size_t kTextLimit = 1023;
    static constexpr std::uint32_t kBottomPromptId = 196;   // INLMSG_GS2C_BOTTOM_PROMPT
    static constexpr std::uint32_t kSystemBulletinId = 308; // INLMSG_SYSTEM_BULLETIN_NOTIFY
    static constexpr std::int32_t kDefaultColorStyle = 10000;
    static constexpr std::int32_t kNoSound = -1;

    // The arguments fill the error text's format; a conversion that does not match its argument
    // prints nothing.
    template <typename... Args>
    void ShowErrorMessage(std::int32_t errorId, const Args&... args) {
        const platform::FormatArg list[] = {platform::FormatArg(args)..., platform::FormatArg()};
        ShowErrorMessageArgs(errorId, list, sizeof...(Args));
    }
    void ShowErrorMessageArgs(std::int32_t errorId, const platform::FormatArg* args, std::size_t count);

    template <typename... Args>
    int ShowPrompt(std::string_view format, const Args&... args) {
        return PostBottomPrompt(Bounded(platform::FormatNarrow(format, args...)).c_str(), kDefaultColorStyle, kNoSound);
    }
    // The UI string table's text for the key, in UTF-8, as it stands.
    int ShowPromptByKey(const char* key);
    // 0 when the text is null, else 1 once the prompt is looped back.
    int PostBottomPrompt(const char* text, std::int32_t colorStyle, std::int32_t soundId);

    // Appends the error table as an XML document to the file (created when missing). Nothing without
    // a file name or without the data layer, or when the file cannot be opened.
    void ExportErrorTableXml(const char* fileName);

    // The text cut to kTextLimit bytes, without a broken UTF-8 sequence at the cut.
    static std::string Bounded(std::string text);
};

PromptService& PromptService_Instance();
