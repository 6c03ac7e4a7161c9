/*
 * Builds the XML text of rich documents, one function for each kind of element. Each builder
 * formats an opening tag with its attributes, then adds the content and the closing tag; the Open
 * and Close strings supply the surrounding document and paragraph. Texts and attribute strings go
 * in exactly as given, so a caller with free text runs XmlEscape on it first, while still wide,
 * and then converts it. The builders answer 1, except that an item whose record cannot be encoded
 * gives 0.
 */
#include "game/richtext/RichMarkup.h"

#include "game/richtext/ItemLinkData.h"
#include "services/text/FormatText.h"
#include "services/text/TextConversion.h"

namespace {

const std::string kEmpty;

} // namespace

// Kind 1 opens the document, 2 a paragraph and 3 both. The result must be paired with
// RichMarkup_Close of the same kind, or the tags do not balance. Other kinds give an empty string,
// so the reference can be used in any case.
const std::string& RichMarkup_Open(int kind) {
    static const std::string open1 = "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Content>";
    static const std::string open2 = "<Paragraph>";
    static const std::string open3 = "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Content><Paragraph>";
    switch (kind) {
        case 1:
            return open1;
        case 2:
            return open2;
        case 3:
            return open3;
        default:
            return kEmpty;
    }
}

const std::string& RichMarkup_Close(int kind) {
    static const std::string close1 = "</Content>";
    static const std::string close2 = "</Paragraph>";
    // Closes in the reverse order of opening, the paragraph inside the content first.
    static const std::string close3 = "</Paragraph></Content>";
    switch (kind) {
        case 1:
            return close1;
        case 2:
            return close2;
        case 3:
            return close3;
        default:
            return kEmpty;
    }
}

// Text made up only of spaces and control characters is sent as a count instead of as content, so
// it does not depend on how a parser treats blank text.
int RichMarkup_String(std::string& out, int, const std::string& text, std::uint32_t color, int fontStyle) {
    bool printable = false;
    // Read as unsigned so that bytes from 128 up, as in UTF-8 letters, count as printable; as
    // signed values they would be negative and look blank.
    for (unsigned char c : text)
        if (c > 32) {
            printable = true;
            break;
        }
    if (printable) {
        FormatTextA(out, "<String color = \"0x%08x\" fontstyle= \"%d\">", color, fontStyle);
        out += text;
    } else {
        // Three spaces give blankchar="3" and no content. The count is in bytes, and tabs or line
        // breaks count the same as spaces.
        FormatTextA(out, "<String color = \"0x%08x\" fontstyle= \"%d\" blankchar=\"%d\">", color, fontStyle,
                    static_cast<int>(text.size()));
    }
    out += "</String>";
    return 1;
}

int RichMarkup_Image(std::string& out, int, int id, int width, int height) {
    FormatTextA(out, "<Image id=\"%d\" width=\"%d\" height=\"%d\">", id, width, height);
    out += "</Image>";
    return 1;
}

int RichMarkup_RadioBtn(std::string& out, int rdat, int id, int type, int bgStyle, int width, int height,
                        const std::string& captionKey, const std::string& hintKey) {
    FormatTextA(out, "<RadioBtn rdat=%d id=\"%d\" type=\"%d\" bgstyle=\"%d\" width=\"%d\" height=\"%d\" hint=\"%s\">",
                rdat, id, type, bgStyle, width, height, hintKey.c_str());
    out += captionKey;
    out += "</RadioBtn>";
    return 1;
}

// Both `text` and `id` must already be fit for XML; a quote in `id` would end its attribute early.
int RichMarkup_Link(std::string& out, int rdat, const std::string& text, const std::string& id, std::uint32_t color,
                    int fontStyle, int customData) {
    FormatTextA(out, "<Link rdat=%d id=\"%s\" color=\"0x%08x\" fontstyle=\"%d\" customdata=\"%d\">", rdat, id.c_str(),
                color, fontStyle, customData);
    out += text;
    out += "</Link>";
    return 1;
}

int RichMarkup_ChatFace(std::string& out, int, int id) {
    FormatTextA(out, "<ChatFace id=\"%d\">", id);
    out += "</ChatFace>";
    return 1;
}

int RichMarkup_Sprite(std::string& out, int, const std::string& spriteName) {
    FormatTextA(out, "<Sprite src = \"%s\">", spriteName.c_str());
    out += "</Sprite>";
    return 1;
}

int RichMarkup_Timer(std::string& out, int, int id, int seconds, const std::string& text,
                     const std::string& timeoutText, std::uint32_t color, int fontStyle, int timePrecision) {
    // The colour is not padded here: 0x00FF0000 is written as 0xff0000, where the string and link
    // tags write 0x00ff0000.
    FormatTextA(out,
                "<Timer id=\"%d\" second=\"%d\" color=\"0x%x\" fontstyle=\"%d\" timeouttext=\"%s\" "
                "timeprecision=\"%d\">",
                id, seconds, color, fontStyle, timeoutText.c_str(), timePrecision);
    out += text;
    out += "</Timer>";
    return 1;
}

int RichMarkup_Icon(std::string& out, int, int id, int type, int item, int sum) {
    FormatTextA(out, "<Icon id=\"%d\" type=\"%d\" item=\"%d\" sum=\"%d\">", id, type, item, sum);
    out += "</Icon>";
    return 1;
}

int RichMarkup_Item(std::string& out, int, int kind, const void* record) {
    std::string data;
    // Encoding comes first, so a failure leaves `out` as it was.
    if (!ItemLinkData::Encode(kind, record, data)) return 0;
    FormatTextA(out, "<Item type = \"%d\" data = \"%s\">", kind, data.c_str());
    out += "</Item>";
    return 1;
}

int RichMarkup_FormatString(std::string& out, int, const std::string& text, const std::string& id, std::uint32_t color,
                            int fontStyle) {
    FormatTextA(out, "<FormatString id=\"%s\" color = \"0x%08x\" fontstyle= \"%d\">", id.c_str(), color, fontStyle);
    out += text;
    out += "</FormatString>";
    return 1;
}

// Makes a whole document from plain text, one paragraph for each line that is not empty, all in
// the same colour and font style.
int RichMarkup_PlainText(std::string& out, int, const std::string& text, bool utf8, std::uint32_t color,
                         int fontStyle) {
    std::wstring wide;
    StringToWide(text, wide, utf8);
    std::string result = RichMarkup_Open(1);
    std::size_t start = 0;
    // For "ab", an empty line and "c", the size is 5: start 0 gives "ab", start 3 finds a break at
    // once and adds nothing, start 4 gives "c", and start 6 ends the loop. Empty text yields just
    // the opening and closing tags.
    while (start <= wide.size()) {
        std::size_t end = wide.find(L'\n', start);
        if (end == std::wstring::npos) end = wide.size();
        if (end > start) {
            std::string piece;
            WideToString(wide.substr(start, end - start), piece, true);
            std::string head;
            FormatTextA(head, "<String color = \"0x%08x\" fontstyle= \"%d\">", color, fontStyle);
            result += "<Paragraph>";
            result += head;
            result += piece;
            result += "</String></Paragraph>";
        }
        // Steps over the line break; after the last line this passes the size and ends the loop.
        start = end + 1;
    }
    result += RichMarkup_Close(1);
    // Written only at the end, so `text` may be the same string as `out`.
    out = result;
    return 1;
}

// Escapes in place and must run once per text: a second run would turn "&lt;" into "&amp;lt;".
void XmlEscape(std::wstring& text) {
    static const struct {
        wchar_t what;
        const wchar_t* with;
    } kEntities[] = {{L'&', L"&amp;"}, {L'<', L"&lt;"}, {L'>', L"&gt;"}, {L'"', L"&quot;"}, {L'\'', L"&apos;"}};
    // The ampersand has to be the first entity, since the later ones bring in ampersands of their
    // own. "a<b&c" becomes "a<b&amp;c" and then "a&lt;b&amp;c".
    for (const auto& entity : kEntities) {
        const std::wstring with = entity.with;
        std::size_t at = 0;
        while ((at = text.find(entity.what, at)) != std::wstring::npos) {
            text.replace(at, 1, with);
            // Skips what was just inserted; otherwise the ampersand in "&amp;" would be found
            // again and the loop would not end.
            at += with.size();
        }
    }
}
