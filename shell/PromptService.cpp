/*
 * Turns error ids, format texts and UI string keys into messages for this same client. An error's
 * text is looked up, filled with its arguments and cut to the limit, then sent as a system
 * bulletin or passed to PostBottomPrompt, where the short notices end up too. The XML export reads
 * the same two text sources, the data layer first and the built-in table second, and needs no
 * running server interface.
 */
#include "shell/PromptService.h"

#include <cstdio>
#include <vector>

#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "hudlib/HUDStringTable.h"
#include "platform/PathResolver.h"
#include "services/system/StringHelpers.h"
#include "services/text/TextConversion.h"
#include "shell/EngineInterfaces.h"
#include "shell/ErrorMessageTable.h"
#include "shell/ShellMessages.h"

namespace {

// A plain byte cut with its own limit, used for the exported fields; Bounded is the one that
// respects UTF-8 characters.
std::string Cut(std::string text, std::size_t bytes) {
    if (text.size() > bytes) text.resize(bytes);
    return text;
}

} // namespace

std::string PromptService::Bounded(std::string text) {
    if (text.size() <= kTextLimit) return text;
    // A cut inside a UTF-8 character drops the whole character.
    std::size_t end = kTextLimit;
    // text[end] is the first byte to be dropped, so a continuation byte there means the cut splits
    // a character. With a three-byte character in bytes 1022 to 1024, text[1023] is a continuation
    // byte, end steps back to 1022 and the text keeps 1022 bytes. Three steps are enough for the
    // longest UTF-8 character.
    for (int step = 0; step < 3 && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80; ++step) --end;
    if ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) end = kTextLimit; // not UTF-8: a plain byte cut
    text.resize(end);
    return text;
}

void PromptService::ShowErrorMessageArgs(std::int32_t errorId, const platform::FormatArg* args, std::size_t count) {
    const ErrorRecord* record = g_pDataTemplate ? g_pDataTemplate->GetErrorRecord(errorId) : nullptr;
    std::string text;
    if (record) {
        text = record->szChinese;
    } else {
        const char* builtIn = FindBuiltInErrorText(errorId);
        text = builtIn ? builtIn : "Unknown error message";
        // Only the built-in text is converted; a record's text is used as it stands.
        ConvertAnsiToUtf8(text);
    }
    // A record with an empty text silences its error: nothing is sent, and the built-in table is
    // not asked.
    if (text.empty()) return;
    const std::string shown = Bounded(platform::FormatNarrowArgs(text, args, count));

    if (!record) {
        PostBottomPrompt(shown.c_str(), kDefaultColorStyle, kNoSound);
        return;
    }
    MessageWriterHolder message = NewGameMessage(7, kSystemBulletinId);
    if (!message) return;
    // Colour, sound, place, then text: the order is the message's layout, so a change here needs
    // the same change where it is read.
    message->PutBits(static_cast<std::uint32_t>(record->iColor), 32);
    message->PutBits(static_cast<std::uint32_t>(record->iSound), 32);
    message->PutBits(static_cast<std::uint32_t>(record->iPoint), 32);
    message->PutText(shown.c_str());
    LoopBackToClient(message, 0);
}

int PromptService::ShowPromptByKey(const char* key) {
    std::string text;
    // A null key is looked up as the empty key.
    WideToMultiByte(GetHUDString(key ? key : "").c_str(), text, true);
    return PostBottomPrompt(text.c_str(), kDefaultColorStyle, kNoSound);
}

int PromptService::PostBottomPrompt(const char* text, std::int32_t colorStyle, std::int32_t soundId) {
    if (!text || !g_pLTServer) return 0;
    // The engine string is made before the message that refers to it and is owned by this method
    // until the release below.
    const engine::HSTRING str = g_pLTServer->MakeEngineString(text);
    bool sent = false;
    if (MessageWriterHolder message = NewGameMessage(7, kBottomPromptId)) {
        message->PutEngineString(str);
        message->PutBits(static_cast<std::uint32_t>(colorStyle), 32);
        message->PutBits(static_cast<std::uint32_t>(soundId), 32);
        sent = LoopBackToClient(message, 0) == engine::LT_OK;
    }
    // Reached whether or not a message could be made or sent, so the string is given back on each
    // path, after the message holder has gone out of scope.
    g_pLTServer->ReleaseEngineString(str);
    return sent ? 1 : 0;
}

void PromptService::ExportErrorTableXml(const char* fileName) {
    if (!fileName || !g_pDataTemplate) return;
    std::vector<ErrorRecord> records;
    records.reserve(kErrorMessageCount);
    for (const ErrorMessageEntry& entry : kErrorMessageTable) {
        // The records are gathered before the file is opened. An id known to the data layer is
        // exported with its own values; otherwise a record is built from the table's text with
        // zero colour, sound and place.
        if (const ErrorRecord* known = g_pDataTemplate->GetErrorRecord(entry.id)) {
            records.push_back(*known);
            continue;
        }
        ErrorRecord r;
        r.iID = entry.id;
        std::string text = entry.text ? entry.text : "";
        ConvertAnsiToUtf8(text);
        r.szInfo = r.szChinese = Cut(text, 255);
        r.iColor = 0;
        r.iSound = 0;
        r.iPoint = 0;
        records.push_back(std::move(r));
    }

    std::FILE* f = std::fopen(platform::PathResolver::Instance().Resolve(fileName).c_str(), "a+");
    if (!f) return;
    auto line = [f](const std::string& s) {
        std::fwrite(s.data(), 1, s.size(), f);
        std::fputc('\n', f);
    };
    auto textField = [&line](const char* tag, std::string value) {
        // Escaping follows the 255-byte cut made by the callers, so an entity such as &amp; is not
        // split; the written field can therefore be longer than 255 bytes.
        EscapeXmlText(value);
        line(std::string("<") + tag + ">" + value + "</" + tag + ">");
    };
    line("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");
    line("<LocalDatas xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">");
    line("<LocalData>");
    line("<g_Error>");
    for (const ErrorRecord& r : records) {
        line("<entry>");
        // The id is printed unsigned: -1 would appear as 4294967295.
        line(platform::FormatNarrow("<iID>%u</iID>", static_cast<std::uint32_t>(r.iID)));
        textField("szErrorCode", Cut(r.szErrorCode, 255));
        textField("szInfo", Cut(r.szInfo, 255));
        textField("szChinese", Cut(r.szChinese, 255));
        textField("szEnglish", Cut(r.szEnglish, 255));
        line(platform::FormatNarrow("<iPoint>%d</iPoint>", r.iPoint));
        line(platform::FormatNarrow("<iColor>%d</iColor>", r.iColor));
        line(platform::FormatNarrow("<iSound>%d</iSound>", r.iSound));
        line("</entry>");
    }
    line("</g_Error>");
    line("</LocalData>");
    line("</LocalDatas>");
    std::fclose(f);
}

PromptService& PromptService_Instance() {
    static PromptService service;
    return service;
}
