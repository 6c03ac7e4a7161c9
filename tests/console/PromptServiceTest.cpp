/*
 * Checks how prompts and error messages reach their receivers and how the console command writes
 * the error entries to XML. The prompt tests call the service, run one frame and compare what came
 * back: message 196 for bottom prompts, 308 for bulletins. A handler subscribed to both ids
 * decodes each message into a list that the next collection clears. The remaining tests look at
 * the built-in error table directly and count the text of the written document.
 */
#include <gtest/gtest.h>

#include "common/ShellCoreFixture.h"
#include "shelltop/ConsoleCommands.h"
#include "shell/DataLayer.h"
#include "shell/ErrorMessageTable.h"
#include "shell/PromptService.h"

namespace shellcore {
namespace {

// What a looped-back prompt carried.
struct Shown {
    std::uint32_t id = 0;
    std::string text;
    // flags, trailing and overrun are read for message 308 alone. For 196 they keep these
    // defaults, which is why the bottom prompt cases expect flags 0.
    std::uint32_t color = 0, sound = 0, flags = 0, trailing = 0;
    bool overrun = false;
};

class PromptTest : public ShellCoreTest {
protected:
    // One handler serves both ids and tells them apart by the id it is passed, so a prompt sent by
    // the wrong route shows up as a wrong id and is not lost.
    void SetUp() override {
        ShellCoreTest::SetUp();
        DataLayer_Instance().Subscribe(196, NewDataLayerMessageHandler(this, &PromptTest::OnMessage));
        DataLayer_Instance().Subscribe(308, NewDataLayerMessageHandler(this, &PromptTest::OnMessage));
    }
    // The subscriptions point at this object, so their removal has to be carried through by the
    // frame while the object and the base set-up still exist.
    void TearDown() override {
        DataLayer_Instance().Unsubscribe(196, this);
        DataLayer_Instance().Unsubscribe(308, this);
        PromptService_Instance().PostBottomPrompt("", 0, 0);
        Frame(); // applies the removals
        ShellCoreTest::TearDown();
    }

    // The reader is sequential, so the order of the takes is the message layout. 196 starts with
    // an engine string, followed by colour and sound; 308 has colour, sound and flags first and a
    // plain string after them.
    int OnMessage(std::uint32_t id, engine::MessageReader* r) {
        Shown s;
        s.id = id;
        if (id == 196) {
            const engine::HSTRING str = r->TakeEngineString();
            // The text is copied into the std::string before the handle is released; after the
            // release the handle must not be used.
            s.text = g_pLTClient->EngineStringText(str);
            g_pLTClient->ReleaseEngineString(str);
            s.color = r->TakeBits(32);
            s.sound = r->TakeBits(32);
        } else {
            s.color = r->TakeBits(32);
            s.sound = r->TakeBits(32);
            s.flags = r->TakeBits(32);
            s.text = r->TakeString();
            s.trailing = r->TakeBits(32); // the bulletin handlers read one more value
            // Asked after the last read, since that read is the one expected to run past the end
            // of the message.
            s.overrun = r->Overrun();
        }
        shown.push_back(s);
        return 1;
    }

    // Showing a prompt only queues it; the frame delivers it. Clearing first means the result
    // holds just the messages of this frame. The copy returned stays valid when a later call
    // clears the member.
    std::vector<Shown> Collect() {
        shown.clear();
        Frame();
        return shown;
    }

    std::vector<Shown> shown;
};

// An id with a loaded record goes out as 308 with the record's place in flags. An id without one
// falls back to the built-in table and goes out as 196.
TEST_F(PromptTest, ErrorMessagesChooseTheirSourceAndMessage) {
    // Row 700 leaves out colour and sound to bring out the defaults, and its entities decode to
    // the format %s<%d>. Row 701 is present but empty, which shows nothing and does not fall back
    // to the table.
    LoadErrors(
        "<row iID=\"12000\" szChinese=\"你已死亡\" iPoint=\"3\" iColor=\"1100\" iSound=\"12\"/>\n"
        "<row iID=\"700\" szChinese=\"%s&lt;%d&gt;\" iPoint=\"1\"/>\n"
        "<row iID=\"701\" szChinese=\"\"/>\n"
        "<row iID=\"702\" szChinese=\"%s\"/>\n");
    struct Case {
        const char* what;
        std::function<void()> show;
        std::vector<std::uint32_t> ids; // empty: nothing shown
        std::string text;
        std::uint32_t color, sound, flags;
    };
    // For id 700, "x" and 5 give x<5>. With 5 alone the number meets %s and %d has no argument
    // left, so only <> remains. The default sound 0xFFFFFFFF is -1 seen as an unsigned 32-bit
    // value.
    const Case cases[] = {
        {"record: a bulletin with the record's colour, sound and place",
         [] { PromptService_Instance().ShowErrorMessage(12000); },
         {308},
         "你已死亡",
         1100,
         12,
         3},
        {"record text formatted with the arguments",
         [] { PromptService_Instance().ShowErrorMessage(700, "x", 5); },
         {308},
         "x<5>",
         10000,
         0xFFFFFFFFu,
         1},
        {"arguments that do not match print nothing for themselves",
         [] { PromptService_Instance().ShowErrorMessage(700, 5); },
         {308},
         "<>",
         10000,
         0xFFFFFFFFu,
         1},
        {"table only: a bottom prompt in UTF-8",
         [] { PromptService_Instance().ShowErrorMessage(0); },
         {196},
         "未知错误",
         10000,
         0xFFFFFFFFu,
         0},
        {"table format with arguments",
         [] { PromptService_Instance().ShowErrorMessage(6, "abc", 3); },
         {196},
         "abc下载已完成3",
         10000,
         0xFFFFFFFFu,
         0},
        {"a repeated id shows its first entry",
         [] { PromptService_Instance().ShowErrorMessage(17572); },
         {196},
         "该阶段不可放入炼材",
         10000,
         0xFFFFFFFFu,
         0},
        {"an id in neither source",
         [] { PromptService_Instance().ShowErrorMessage(55555); },
         {196},
         "Unknown error message",
         10000,
         0xFFFFFFFFu,
         0},
        {"empty table text shows nothing", [] { PromptService_Instance().ShowErrorMessage(15261); }, {}, "", 0, 0, 0},
        {"empty record text shows nothing", [] { PromptService_Instance().ShowErrorMessage(701); }, {}, "", 0, 0, 0},
        {"free prompt", [] { PromptService_Instance().ShowPrompt("%d%%", 50); }, {196}, "50%", 10000, 0xFFFFFFFFu, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.show();
        const auto got = Collect();
        // Also catches a prompt shown twice, and ends the test before got[0] or ids[0] could be
        // read from an empty list.
        ASSERT_EQ(got.size(), c.ids.size());
        if (got.empty()) continue;
        EXPECT_EQ(got[0].id, c.ids[0]);
        EXPECT_EQ(got[0].text, c.text);
        EXPECT_EQ(got[0].color, c.color);
        EXPECT_EQ(got[0].sound, c.sound);
        EXPECT_EQ(got[0].flags, c.flags);
        if (got[0].id == 308) {
            EXPECT_EQ(got[0].trailing, 0u); // past the end of the message
            EXPECT_TRUE(got[0].overrun);
        }
    }

    // A result longer than the buffer is cut at 1,023 bytes, never inside a UTF-8 character.
    PromptService_Instance().ShowErrorMessage(702, std::string(1022, 'a') + "中文");
    // The first Chinese character takes three bytes and only one would still fit after 1,022
    // letters, so it is dropped whole. The 3,000 single-byte letters further down can be cut
    // anywhere and fill all 1,023 bytes.
    auto got = Collect();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].text, std::string(1022, 'a'));
    PromptService_Instance().ShowErrorMessage(702, std::string(3000, 'b'));
    got = Collect();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].text.size(), 1023u);
}

// A null text returns 0 and queues nothing, so the next frame delivers no message.
TEST_F(PromptTest, NullPromptPostsNothing) {
    EXPECT_EQ(PromptService_Instance().PostBottomPrompt(nullptr, 10000, -1), 0);
    EXPECT_TRUE(Collect().empty());
}

TEST(ErrorMessageTable, HoldsEveryIdInTableOrder) {
    EXPECT_EQ(kErrorMessageTable[0].id, 0);
    // The same id stands in two neighbouring entries. Both are kept, and a lookup by id answers
    // with the first.
    EXPECT_EQ(kErrorMessageTable[2198].id, 17572);
    EXPECT_EQ(kErrorMessageTable[2199].id, 17572);
    EXPECT_EQ(kErrorMessageTable[2599].id, 10094);
    // An id listed with an empty text gives "", while an id that is not listed gives null. Callers
    // can tell the two apart.
    EXPECT_STREQ(FindBuiltInErrorText(10094), "");
    EXPECT_EQ(FindBuiltInErrorText(34), nullptr);
    EXPECT_EQ(FindBuiltInErrorText(-1), nullptr);
}

// The command runs twice on one file, so each expected count is doubled: the second run adds a
// whole document behind the first instead of replacing it.
TEST_F(ShellCoreTest, BuildErrorAppendsAnEscapedDocument) {
    LoadErrors(
        "<row iID=\"1\" szErrorCode=\"A&amp;B\" szChinese=\"&lt;b&gt;&quot;x&quot;\" iPoint=\"2\" iColor=\"7\" "
        "iSound=\"-1\"/>\n");
    RegisterConsoleCommands();
    g_pLTClient->ExecuteConsoleLine("buildError out.xml");
    g_pLTClient->ExecuteConsoleLine("buildError out.xml");
    const std::string xml = folder.Read("out.xml");

    auto count = [&](const std::string& what) {
        std::size_t n = 0;
        // The search moves on by one character after a hit and ends at npos.
        for (auto at = xml.find(what); at != std::string::npos; at = xml.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"), 2u);
    // The loaded record with id 1 does not raise the number above 2,600 entries per run.
    EXPECT_EQ(count("<entry>\n"), 2u * 2600u);
    // Two table entries share this id, and two runs make four.
    EXPECT_EQ(count("<iID>17572</iID>\n"), 4u);
    // Fields the record lacks are still written, as empty elements, and the decoded characters are
    // escaped again on the way out.
    const std::string record =
        "<entry>\n<iID>1</iID>\n<szErrorCode>A&amp;B</szErrorCode>\n<szInfo></szInfo>\n"
        "<szChinese>&lt;b&gt;&quot;x&quot;</szChinese>\n<szEnglish></szEnglish>\n"
        "<iPoint>2</iPoint>\n<iColor>7</iColor>\n<iSound>-1</iSound>\n</entry>\n";
    EXPECT_EQ(count(record), 2u);
    // A table entry has one text, which is written to both szInfo and szChinese; its numbers are
    // written as 0.
    const std::string fromTable =
        "<entry>\n<iID>126</iID>\n<szErrorCode></szErrorCode>\n"
        "<szInfo>确定丢弃%d个[%s]？</szInfo>\n<szChinese>确定丢弃%d个[%s]？</szChinese>\n"
        "<szEnglish></szEnglish>\n<iPoint>0</iPoint>\n<iColor>0</iColor>\n<iSound>0</iSound>\n</entry>\n";
    EXPECT_EQ(count(fromTable), 2u);
    const std::string tail = "</g_Error>\n</LocalData>\n</LocalDatas>\n";
    // Without this check a shorter file would make the unsigned subtraction below wrap round.
    ASSERT_GE(xml.size(), tail.size());
    EXPECT_EQ(xml.substr(xml.size() - tail.size()), tail);

    FreeDataTemplate();
    g_pLTClient->ExecuteConsoleLine("buildError none.xml"); // without the data layer nothing is written
    EXPECT_FALSE(std::filesystem::exists(folder.File("none.xml")));
}

} // namespace
} // namespace shellcore
