// Documents cut inside a multi-byte UTF-8 sequence: every reader of XML text refuses them and never
// reads what lies in memory behind the text's end.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "datalayer/XdsFile.h"
#include "hudlib/HUDResIDTable.h"
#include "hudlib/HUDStringTable.h"
#include "services/web/WebQueryAnswer.h"

namespace {

// The text `head` + a cut three-byte sequence, stored in a buffer that still holds `behind` after the
// terminator (a shortened string keeps its old bytes): a parser that reads past the end finds a
// well-formed rest of the document there.
std::string CutBefore(const std::string& head, const std::string& behind) {
    std::string text = head + "\xE5" + "xx" + behind; // the parser lands two bytes past the end
    text.resize(head.size() + 1);
    return text;
}

TEST(XmlCutText, EveryReaderRefusesATextCutInsideACharacter) {
    const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    struct Case {
        const char* reader;
        std::string text;
        std::function<bool(const std::string&)> accepts;
    };
    const Case cases[] = {
        {"data file", CutBefore(decl + "<xds kind=\"Error\"><row id=\"1\" text=\"", "\"/></xds>"),
         [](const std::string& text) {
             datalayer::XdsFile file;
             return file.Parse("Data\\Error.xds", text, "Error");
         }},
        {"string table", CutBefore(decl + "<StringTable><String id=\"ST_CUT_TEXT\" data=\"", "\"/></StringTable>"),
         [](const std::string& text) {
             return HUDStringTable::Instance().LoadFromText(text) == 1 || !GetHUDString("ST_CUT_TEXT").empty();
         }},
        {"id table", CutBefore(decl + "<ResIDTable><Int id=\"", "\" value=\"5\"/></ResIDTable>"),
         [](const std::string& text) { return HUDResIDTable::Instance().LoadFromText(text) == 1; }},
        {"web answer", CutBefore(decl + "<query order=\"", "\" page=\"2\"/>"),
         [](const std::string& text) {
             WebQueryAnswer answer;
             return answer.Parse(text);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        EXPECT_FALSE(c.accepts(c.text));
    }
}

} // namespace
