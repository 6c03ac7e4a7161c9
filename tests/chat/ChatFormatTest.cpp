// Chat line formatting against golden markup (an echoing string table: every key's text names the key
// and shows its two arguments), the colour rewrite of player markup, and the chat line reader.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/DataMessage.h"
#include "common/GoldenMarkup.h"
#include "datalayer/CChatSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/FolderDataHost.h"
#include "datalayer/GameData.h"
#include "datalayer/PayloadCodec.h"
#include "datalayer/PlayerRecord.h"
#include "datalayer/ReadChatMessage.h"
#include "game/chat/FormatChatMessage.h"
#include "GuiInterfaces/screens/HeadGUIMgr.h"
#include "host/BitMessage.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Log.h"
#include "platform/XmlParseText.h"
#include "services/text/ReadRichMarkup.h"

namespace {

constexpr std::uint32_t kLocalId = 4242;

const char* const kKeys[] = {
    "IDS_DLG_CHAT_FMT_0",          "IDS_DLG_CHAT_FMT_1",          "IDS_DLG_CHAT_FMT_2",
    "IDS_DLG_CHAT_FMT_3",          "IDS_DLG_CHAT_FMT_3A",         "IDS_DLG_CHAT_FMT_4",
    "IDS_DLG_CHAT_FMT_5",          "IDS_DLG_CHAT_FMT_6",          "IDS_DLG_CHAT_FMT_8",
    "IDS_DLG_CHAT_FMT_9",          "IDS_DLG_CHAT_FMT_10",         "IDS_DLG_CHAT_FMT_EMPTY",
    "IDS_DLG_CHAT_FMT_UNKNOWN",    "IDS_DLG_CHAT_GANG_NOTICE_FMT", "IDS_DLG_CHAT_CLAN_NOTICE_FMT",
    "IDS_DLG_CHAT_FMT_SAY",        "IDS_DLG_CHAT_FMT_SAYTOYOU",   "IDS_DLG_CHAT_FMT_SAYTO",
    "IDS_DLG_CHAT_FMT_SHOUTTO",    "IDS_DLG_CHAT_FMT_COLON",      "IDS_CHAT_PVP_HIT_TRANSPORT",
};

std::string Body(const std::string& paragraph) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Content><Paragraph>" + paragraph + "</Paragraph></Content>";
}

ChatMessage Line(std::uint32_t flags, const std::string& paragraph, const std::string& sender = "Ann",
                 std::uint32_t senderId = 77) {
    ChatMessage m;
    m.flags = flags;
    m.senderName = sender;
    m.senderLow = senderId;
    m.text = Body(paragraph);
    return m;
}

ChatMessage with_text(ChatMessage m, const std::string& text) {
    m.text = text;
    return m;
}

class ChatFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetLogSink([](const std::string&) {});
        setenv("TZ", "UTC", 1);
        tzset();
        // Every key echoes itself with its arguments; the formats of the data stay out of the goldens.
        std::string table = "<StringTable>";
        for (const char* key : kKeys) {
            const std::string k(key);
            const bool takesArgs = k.find("FMT_") != std::string::npos && k.find("SAY") == std::string::npos &&
                                   k.find("SHOUT") == std::string::npos && k.find("COLON") == std::string::npos;
            table += "<String id=\"" + k + "\" data=\"[" + k.substr(4) + (takesArgs ? " %s|%s" : "") + "]\"/>";
        }
        table += "<String id=\"IDS_DATE_HMS_FMT\" data=\"%02d:%02d:%02d\"/></StringTable>";
        HUDStringTable::Instance().Clear();
        HUDStringTable::Instance().LoadFromText(table);
        InitDataTemplateWithHost(".xds", std::make_shared<datalayer::FolderDataHost>(
                                             std::string(ZOR_SOURCE_DIR) + "/tests/chat/fixture",
                                             [] { return host::NewMessageWriter(); }));
        PlayerRecord local;
        local.SetAttr(PlayerRecord::kCharacterId, kLocalId);
        local.SetAttr(PlayerRecord::kLocalizedNameId, 7);
        local.SetAttr(PlayerRecord::kChatTemplateId, 8);
        local.name = "Me";
        ApplyMessage(3, [&](engine::MessageWriter& w) { datalayer::PayloadCodec::WritePlayerBody(w, local, 40); });
        // 1700000000 s is 22:13:20 UTC.
        ApplyMessage(344, [](engine::MessageWriter& w) {
            w.PutBits(0, 32);
            w.PutBits(1700000000u, 32);
        });
    }
    void TearDown() override {
        HUDStringTable::Instance().Clear();
        FreeDataTemplate();
        platform::SetLogSink({});
    }
};

std::string Printed(const TiXmlDocument& document) {
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.CStr();
}

// The formatted line; the document the formatter hands along with it must be the line as a reader of the
// markup gets it.
std::string Formatted(const ChatMessage& m) {
    std::string out;
    TiXmlDocument read;
    EXPECT_TRUE(FormatChatMessage(out, m, &read));
    TiXmlDocument again;
    ReadRichMarkup(again, out);
    EXPECT_FALSE(read.Error());
    EXPECT_EQ(Printed(read), Printed(again));
    // The document alone is the same, and its own markup reads as it.
    TiXmlDocument alone;
    EXPECT_TRUE(FormatChatDocument(alone, m));
    EXPECT_EQ(Printed(alone), Printed(read));
    TiXmlDocument reprinted;
    ReadRichMarkup(reprinted, PrintChatDocument(alone));
    EXPECT_EQ(Printed(reprinted), Printed(read));
    return out;
}

} // namespace

TEST_F(ChatFormatTest, EveryKindOfLineMatchesItsGolden) {
    const std::string body = "<String>hi</String>";
    auto own = [&](std::uint32_t flags) {
        ChatMessage m = Line(flags, body, "Me", kLocalId);
        m.targetName = "Bob";
        return m;
    };
    auto with = [&](ChatMessage m, auto change) {
        change(m);
        return m;
    };
    const std::vector<goldentest::GoldenCase> cases = {
        {"private-received", [&] { return Formatted(Line(0x1, body)); }},
        {"private-own", [&] { return Formatted(own(0x1)); }},
        {"normal", [&] { return Formatted(Line(0x2, body)); }},
        {"normal-titles",
         [&] { return Formatted(with(Line(0x2, body), [](ChatMessage& m) { m.titleId = 21; m.title2Id = 22; })); }},
        {"channel4", [&] { return Formatted(Line(0x4, body)); }},
        {"team", [&] { return Formatted(Line(0x8, body)); }},
        {"gang", [&] { return Formatted(with(Line(0x10, body), [](ChatMessage& m) { m.param1 = 5; })); }},
        {"gang-notice", [&] { return Formatted(with(Line(0x10, body), [](ChatMessage& m) { m.param1 = 100; })); }},
        {"channel32", [&] { return Formatted(Line(0x20, body)); }},
        {"all", [&] { return Formatted(Line(0x80, body)); }},
        {"p2p", [&] { return Formatted(with(Line(0x100, body), [](ChatMessage& m) { m.titleId = 21; })); }},
        {"channel512", [&] { return Formatted(Line(0x200, body)); }},
        {"channel1024", [&] { return Formatted(Line(0x400, body)); }},
        {"lowlevel", [&] { return Formatted(Line(0x1000, body)); }},
        {"system", [&] { return Formatted(Line(0x2000, body, "")); }},
        {"family", [&] { return Formatted(with(Line(0x4000, body), [](ChatMessage& m) { m.param1 = 5; })); }},
        {"family-notice",
         [&] { return Formatted(with(Line(0x4000, body), [](ChatMessage& m) { m.param1 = 100; })); }},
        {"speaker", [&] { return Formatted(Line(0x8000, body)); }},
        {"sayto", [&] { return Formatted(Line(0x100002, body)); }},
        {"shoutto", [&] { return Formatted(Line(0x100004, body)); }},
        {"colon-gang", [&] { return Formatted(Line(0x100010, body)); }},
        {"colon-all", [&] { return Formatted(Line(0x100080, body)); }},
        {"colon-family", [&] { return Formatted(Line(0x104000, body)); }},
        {"system-filter", [&] { return Formatted(Line(0x102000, body)); }},
        {"unknown", [&] { return Formatted(Line(0x800, body)); }},
        // Edge cases of the body: a coloured String keeps its colour but takes the font; an empty one
        // becomes a blank; other elements stay as they are; the head goes in front of the first element.
        {"body-kept-colour",
         [&] {
             return Formatted(Line(0x2, "<String color=\"0xff123456\" fontstyle=\"3\">a</String><String/>"
                                        "<Image id=\"5\"/>"));
         }},
        {"empty-body", [&] { return Formatted(Line(0x2, "")); }},
        {"gang-hit-notice",
         [&] {
             return Formatted(with(Line(0x10, "<String>hit</String><String>more</String>", ""),
                                   [](ChatMessage& m) { m.param0 = 9; m.param1 = 0; m.senderName.clear(); }));
         }},
        {"gang-hit-notice-nameless",
         [&] {
             return Formatted(with(Line(0x100010, "<String>hit</String>", ""),
                                   [](ChatMessage& m) { m.param0 = 9; }));
         }},
    };
    goldentest::CheckGoldens("chat", cases, goldentest::Layout::kSkipped);
}

TEST_F(ChatFormatTest, LinesThatCannotBeFormattedAreRefused) {
    std::string out = "kept";
    const ChatMessage bad[] = {
        with_text(Line(0x2, ""), "<Content><Paragraph>"),           // does not parse
        with_text(Line(0x2, ""), "<Other><Paragraph/></Other>"),    // no Content
        with_text(Line(0x2, ""), "<Content><Line/></Content>"),     // no Paragraph
        // Parses, but an unquoted value ending in a UTF-8 lead byte would print as markup the view refuses.
        with_text(Line(0x2, ""), "<Content><Paragraph><String color=\xDC>x</String></Paragraph></Content>"),
    };
    for (const ChatMessage& m : bad) {
        SCOPED_TRACE(m.text);
        EXPECT_FALSE(FormatChatMessage(out, m));
        EXPECT_EQ(out, "kept");
        TiXmlDocument read;
        EXPECT_FALSE(FormatChatDocument(read, m));
        EXPECT_EQ(read.FirstChild(), nullptr);
    }
    // Without a template for the flag or for 0 the line is dropped too.
    FreeDataTemplate();
    EXPECT_FALSE(FormatChatMessage(out, Line(0x2, "<String>x</String>")));
}

TEST_F(ChatFormatTest, ColourTextsAndStringDefaultsReachEveryString) {
    for (std::uint32_t colour : {0u, 1u, 0xFFFFFFFFu, 0x80FF00FFu, 0x0123ABCDu, 0xA0000000u}) {
        char expected[16];
        std::snprintf(expected, sizeof expected, "0x%08x", colour);
        EXPECT_EQ(ChatColorText(colour), expected);
    }
    // Depth first through nested elements and later siblings; elements other than "String" left alone, a
    // colour of its own kept.
    TiXmlDocument document;
    document.Parse("<Content><Paragraph><Link><String>a</String><String color=\"0x1\"/></Link>"
                   "<String>b<String>c</String></String></Paragraph><String/></Content><String>out</String>",
                   nullptr, TIXML_ENCODING_UTF8);
    ASSERT_FALSE(document.Error());
    ApplyStringDefaultsTree(document.FirstChildElement("Content"), "0x2", 7);
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    document.Accept(&printer);
    EXPECT_EQ(std::string(printer.CStr()),
              "<Content><Paragraph><Link><String color=\"0x2\" fontstyle=\"7\">a</String>"
              "<String color=\"0x1\" fontstyle=\"7\" blankchar=\"1\" /></Link>"
              "<String color=\"0x2\" fontstyle=\"7\">b<String color=\"0x2\" fontstyle=\"7\">c</String></String>"
              "</Paragraph><String color=\"0x2\" fontstyle=\"7\" blankchar=\"1\" /></Content><String>out</String>");
}

// The formatter tells the head bubble when the message's own markup reads back as it is, and the bubble then
// takes the line without reading it again: that must be exactly where the bubble's own read takes it.
TEST_F(ChatFormatTest, MarkupSaidToReadBackIsMarkupTheBubbleTakes) {
    const struct {
        const char* markup;
        bool readsBack;
    } cases[] = {
        {"<Content><Paragraph><String>line 7 组队刷副本</String></Paragraph></Content>", true},
        {"<?xml version=\"1.0\" encoding=\"utf-8\" ?><Content><Paragraph><String/></Paragraph></Content>", true},
        {"<Content><Paragraph><String color=\"0xff00ff00\">  two  blanks </String><Link id=\"n\">l</Link>"
         "</Paragraph></Content>", true},
        // The bubble rewrites the colour and the font: a bad one of the message's own is not known to read back.
        {"<Content><Paragraph><String fontstyle=\"&#1;\">x</String></Paragraph></Content>", false},
        {"<Content><!-- note --><Paragraph><String>with a comment</String></Paragraph></Content>", false},
        {"<Content><Paragraph><String>a&#9;tab</String></Paragraph></Content>", false},
        {"<Content><Paragraph><String>x</String></Paragraph></Content><Content><String>more</String></Content>",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        TiXmlDocument read;
        bool readsBack = !c.readsBack;
        ASSERT_TRUE(FormatChatDocument(read, with_text(Line(0x2, ""), c.markup), &readsBack));
        EXPECT_EQ(readsBack, c.readsBack);
        if (readsBack) {
            EXPECT_TRUE(HeadGUIMgr::BubbleTakes(c.markup));
        }
        // The document is the one formatted without being asked.
        TiXmlDocument alone;
        ASSERT_TRUE(FormatChatDocument(alone, with_text(Line(0x2, ""), c.markup)));
        EXPECT_EQ(Printed(alone), Printed(read));
    }
    // A line refused says nothing of its markup.
    TiXmlDocument read;
    bool readsBack = true;
    EXPECT_FALSE(FormatChatDocument(read, with_text(Line(0x2, ""), "<Other><Paragraph/></Other>"), &readsBack));
    EXPECT_FALSE(readsBack);
}

TEST_F(ChatFormatTest, ColourRewriteTouchesOnlyColourAttributes) {
    // Player text that looks like a colour, and an attribute other than "color", stay as they are.
    std::string markup = Body("<String color=\"0xff000000\" id=\"0x12345678\">0x00ff00ff</String>"
                              "<Link color=\"0x1\" id=\"n\">x</Link><String>0xdeadbeef</String>");
    ASSERT_TRUE(ReplaceMarkupColors(markup, -1));
    EXPECT_NE(markup.find("color=\"0xffffffff\" id=\"0x12345678\">0x00ff00ff<"), std::string::npos) << markup;
    EXPECT_NE(markup.find("<Link color=\"0xffffffff\""), std::string::npos) << markup;
    EXPECT_NE(markup.find(">0xdeadbeef<"), std::string::npos) << markup;
    EXPECT_EQ(markup.find("0xff000000"), std::string::npos) << markup;
    std::string broken = "<Content><String>0x12345678";
    EXPECT_FALSE(ReplaceMarkupColors(broken, 0x00ff00));
    EXPECT_EQ(broken, "<Content><String>0x12345678");
    // The parser takes an unquoted value ending in a UTF-8 lead byte, then prints it quoted: the lead byte
    // swallows the closing quote, and the chat view could not read the line. It keeps its own markup.
    for (const char* odd : {"<a\ny=1<a<a\xF0/>>\xC3\"\n", "<String color=red x=1<\xF0/>t</String>"}) {
        std::string line = odd;
        if (ReplaceMarkupColors(line, -1)) {
            TiXmlDocument again;
            again.Parse(platform::XmlParseText(line).c_str(), nullptr, TIXML_ENCODING_UTF8);
            EXPECT_FALSE(again.Error()) << line;
        } else {
            EXPECT_EQ(line, odd);
        }
    }
    std::string cut = "<a\ny=1<a<a\xF0/>>\xC3\"\n";
    EXPECT_FALSE(ReplaceMarkupColors(cut, -1));
}

namespace {

// [u32 flags][u32 sender][u32 length][text][4 x u32][sender name][target name]
void WriteLine(engine::MessageWriter& w, std::uint32_t length, const std::string& text, const std::string& sender,
               const std::string& target) {
    w.PutBits(0x2, 32);
    w.PutBits(77, 32);
    w.PutBits(length, 32);
    w.PutText(text.c_str());
    for (std::uint32_t v : {1u, 2u, 3u, 4u}) w.PutBits(v, 32);
    w.PutText(sender.c_str());
    w.PutText(target.c_str());
}

} // namespace

TEST_F(ChatFormatTest, ChatLinesAreReadBoundedAndRefusedWhenTheirLengthOverrunsTheMessage) {
    struct Case {
        const char* name;
        std::uint32_t length;
        std::string sender;
        bool read;
        std::string text;
        std::string senderRead;
    };
    const Case cases[] = {
        {"whole", 6, "Ann", true, "hello", "Ann"},
        {"names cut to the buffer", 4, "Annabelle", true, "hel", "Ann"},
        {"length beyond the message", 100000, "Ann", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_pChatSpec->ClearChatHistory();
        ApplyMessage(299, [&](engine::MessageWriter& w) { WriteLine(w, c.length, "hello", c.sender, "Bob"); });
        const ChatMessage* line = g_pChatSpec->GetChatHistory();
        ASSERT_EQ(line != nullptr, c.read);
        if (!line) continue;
        EXPECT_EQ(line->flags, 0x2u);
        EXPECT_EQ(line->senderLow, 77u);
        EXPECT_EQ(line->senderHigh, 0u);
        EXPECT_EQ(line->text, c.text);
        EXPECT_EQ(line->senderName, c.senderRead);
        EXPECT_EQ(line->param0, 1u);
        EXPECT_EQ(line->param1, 2u);
        EXPECT_EQ(line->titleId, 3u);
        EXPECT_EQ(line->title2Id, 4u);
    }
    // A message cut inside the numbers leaves no line.
    ApplyMessage(299, [](engine::MessageWriter& w) {
        w.PutBits(0x2, 32);
        w.PutBits(77, 32);
        w.PutBits(4, 32);
        w.PutText("abc");
        w.PutBits(1, 32);
    });
    EXPECT_EQ(g_pChatSpec->GetChatHistory(), nullptr);
}

TEST_F(ChatFormatTest, ChatTemplatesAreLoadedByFlag) {
    ASSERT_NE(g_pDataTemplate->GetChatChannelTemplate(0), nullptr);
    EXPECT_EQ(g_pDataTemplate->GetChatChannelTemplate(0x2)->sound, 42);
    EXPECT_EQ(g_pDataTemplate->GetChatChannelTemplate(0x800), nullptr);
    EXPECT_STREQ(g_pDataTemplate->GetGangPositionName(100), "Chief");
    EXPECT_EQ(g_pDataTemplate->GetLocalizedName(100), nullptr); // kind 4 was refused
    EXPECT_EQ(g_pDataTemplate->GetChatChannelList().size(), 2u);
    CDataTemplate::EmoteCursor cursor;
    cursor.index = 1;
    const EmoteRecord* e = g_pDataTemplate->GetEmoteByIndex(cursor);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->id, 2);
    EXPECT_EQ(g_pDataTemplate->GetEmoteByIndex(cursor), nullptr);
}
