/*
 * Pins down the exact text of the markup writers and the value rules around it: escaping, signed
 * item-link data, quality styles, trump grades and colour parsing. A writer replaces the string it
 * is given, whereas the builder gathers pieces until they are taken as a paragraph or a document.
 * Item-link data is encoded to text with a signature after a "*" and decoded again, with changed
 * copies that must be refused. The tests need no HUD and share nothing but the constant document
 * head.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "datalayer/TrumpRecord.h"
#include "game/richtext/ItemLinkData.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichMarkupValues.h"
#include "game/richtext/RichTextBuilder.h"
#include "game/richtext/TooltipConventions.h"

namespace {

// What RichMarkup_Open(1) writes. The blank before the closing question mark is part of the
// compared text.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Content>";

} // namespace

// The texts are compared character for character, down to the uneven blanks around the equals
// signs. Each result is copied into the list because the next writer overwrites the output string.
TEST(RichMarkupWriters, EachWriterReplacesItsOutputWithItsExactText) {
    struct Case {
        std::string got;
        std::string want;
    };
    std::string out = "old text";
    std::vector<Case> cases;
    RichMarkup_String(out, 0, "Ab", 0xFF00FF00, 1008);
    cases.push_back({out, "<String color = \"0xff00ff00\" fontstyle= \"1008\">Ab</String>"});
    // Text of nothing but blanks is written as a count with an empty body: blank, tab, blank gives
    // 3, and the empty string below gives 0.
    RichMarkup_String(out, 0, " \t ", 0xFFFFFFFF, 10000);
    cases.push_back({out, "<String color = \"0xffffffff\" fontstyle= \"10000\" blankchar=\"3\"></String>"});
    // The colour is padded to eight digits: 0x1 becomes 0x00000001.
    RichMarkup_String(out, 0, "", 0x1, 10000);
    cases.push_back({out, "<String color = \"0x00000001\" fontstyle= \"10000\" blankchar=\"0\"></String>"});
    RichMarkup_Image(out, 0, 2188, -1, -1);
    cases.push_back({out, "<Image id=\"2188\" width=\"-1\" height=\"-1\"></Image>"});
    RichMarkup_RadioBtn(out, 7, 3, 1, 500, 16, 16, "IDS_A", "IDS_B");
    cases.push_back({out,
                     "<RadioBtn rdat=7 id=\"3\" type=\"1\" bgstyle=\"500\" width=\"16\" height=\"16\" "
                     "hint=\"IDS_B\">IDS_A</RadioBtn>"});
    // The link writes rdat even when it is 0, while the strings and images above show none for the
    // same argument.
    RichMarkup_Link(out, 0, "go", "42", 0xFFFFCC00, 10000, 5);
    cases.push_back(
        {out, "<Link rdat=0 id=\"42\" color=\"0xffffcc00\" fontstyle=\"10000\" customdata=\"5\">go</Link>"});
    RichMarkup_ChatFace(out, 0, 12);
    cases.push_back({out, "<ChatFace id=\"12\"></ChatFace>"});
    RichMarkup_Sprite(out, 0, "a.spr");
    cases.push_back({out, "<Sprite src = \"a.spr\"></Sprite>"});
    // Here the colour is not padded: 0xFF0000 stays at six digits. The "%s" passes through
    // untouched, so the text is not used as a format at this stage.
    RichMarkup_Timer(out, 0, 9, 60, "%s left", "over", 0xFF0000, 10000, 2);
    cases.push_back({out,
                     "<Timer id=\"9\" second=\"60\" color=\"0xff0000\" fontstyle=\"10000\" timeouttext=\"over\" "
                     "timeprecision=\"2\">%s left</Timer>"});
    RichMarkup_Icon(out, 0, 1, 2, 10001, 5);
    cases.push_back({out, "<Icon id=\"1\" type=\"2\" item=\"10001\" sum=\"5\"></Icon>"});
    RichMarkup_FormatString(out, 0, "x", "hp", 0xFFFFFFFF, 10000);
    cases.push_back({out, "<FormatString id=\"hp\" color = \"0xffffffff\" fontstyle= \"10000\">x</FormatString>"});
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

// Open and Close take the same number: 3 adds the paragraph tag to what 1 writes, and Close(3)
// ends the two in reverse order. For 4 and 0 nothing is written.
TEST(RichMarkupWriters, OpenClosePlainTextAndBuilder) {
    EXPECT_EQ(RichMarkup_Open(1), kHead);
    EXPECT_EQ(RichMarkup_Open(3), kHead + "<Paragraph>");
    EXPECT_EQ(RichMarkup_Close(3), "</Paragraph></Content>");
    EXPECT_EQ(RichMarkup_Open(4), "");
    EXPECT_EQ(RichMarkup_Close(0), "");

    std::string out;
    // The empty line between the two breaks makes no paragraph, so three lines become two
    // paragraphs.
    RichMarkup_PlainText(out, 0, "a\n\nb", true, 0xFFFFFFFF, 10000);
    const std::string s = "<String color = \"0xffffffff\" fontstyle= \"10000\">";
    EXPECT_EQ(out, kHead + "<Paragraph>" + s + "a</String></Paragraph><Paragraph>" + s + "b</String></Paragraph>" +
                       "</Content>");
    RichMarkup_PlainText(out, 0, "", true, 0xFFFFFFFF, 10000);
    EXPECT_EQ(out, kHead + "</Content>");

    RichTextBuilder builder;
    builder.AddText("x", 0xFFFFFFFF, 10000);
    builder.AddImageAutoSize(3);
    // Taking the text wraps it in a paragraph and empties the builder, so the link added next
    // starts a new paragraph without the earlier string and image.
    builder.TakeParagraph(out);
    EXPECT_EQ(out, "<Paragraph>" + s + "x</String><Image id=\"3\" width=\"-1\" height=\"-1\"></Image></Paragraph>");
    EXPECT_TRUE(builder.GetMarkup().empty());
    builder.AddLink("7", "y", 0xFFFFFFFF, 10000);
    builder.TakeDocument(out);
    EXPECT_EQ(out, kHead +
                       "<Paragraph><Link rdat=0 id=\"7\" color=\"0xffffffff\" fontstyle=\"10000\" "
                       "customdata=\"0\">y</Link></Paragraph></Content>");
}

TEST(RichMarkupWriters, XmlEscapeReplacesEverySpecialOnceAndAgainWhenRepeated) {
    std::wstring text = L"a<b & 'c' \"d\">";
    XmlEscape(text);
    EXPECT_EQ(text, L"a&lt;b &amp; &apos;c&apos; &quot;d&quot;&gt;");
    std::wstring twice = L"<&";
    // The second pass escapes the ampersands the first one wrote: two characters become 9, then
    // 17. Text must therefore be escaped exactly once on its way into markup.
    XmlEscape(twice);
    XmlEscape(twice);
    EXPECT_EQ(twice, L"&amp;lt;&amp;amp;");
}

TEST(ItemLinkDataTest, EveryKindRoundTripsAndOnlyMatchingSignaturesPass) {
    for (int kind = 1; kind <= 6; ++kind) {
        std::vector<std::uint8_t> record(ItemLinkData::RecordSize(kind));
        // The pattern differs from byte to byte and from kind to kind, so lost or shifted bytes
        // show up. Values wrap at 256: for kind 1, byte 40 is 281 - 256 = 25.
        for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<std::uint8_t>(i * 7 + kind);
        std::string data;
        ASSERT_TRUE(ItemLinkData::Encode(kind, record.data(), data)) << kind;
        std::string again;
        ItemLinkData::Encode(kind, record.data(), again);
        EXPECT_EQ(again, data); // no per-message part
        std::uint8_t decoded[ItemLinkData::kRecordCapacity];
        ASSERT_TRUE(ItemLinkData::Decode(kind, data, decoded)) << kind;
        EXPECT_EQ(std::memcmp(decoded, record.data(), record.size()), 0);
        // The buffer starts uninitialised, so these zeros come from Decode, which fills everything
        // past the record. A caller must hand over a buffer of the full capacity, even for a short
        // kind.
        for (std::size_t i = record.size(); i < sizeof(decoded); ++i) ASSERT_EQ(decoded[i], 0);
    }
    EXPECT_EQ(ItemLinkData::RecordSize(0), 0u);
    EXPECT_EQ(ItemLinkData::RecordSize(7), 0u);
    EXPECT_EQ(ItemLinkData::RecordSize(3), 236u + 129u + 3u);
    std::string out = "kept";
    std::uint8_t record[4] = {1, 2, 3, 4};
    // An unknown kind returns 0 and leaves the output alone, so the old text is still there and
    // the return value has to be checked.
    EXPECT_EQ(RichMarkup_Item(out, 0, 7, record), 0);
    EXPECT_EQ(out, "kept");
}

TEST(ItemLinkDataTest, TamperedOrOversizedDataIsRefused) {
    std::uint8_t record[236] = {};
    record[0] = 0x11;
    std::string data;
    ASSERT_TRUE(ItemLinkData::Encode(1, record, data));
    // The star divides the record's text from its signature.
    const std::size_t star = data.find('*');
    std::uint8_t out[ItemLinkData::kRecordCapacity];

    std::string changed = data;
    // Picks a letter that differs from the present one, so the text surely changes but still
    // consists of valid characters.
    changed[3] = changed[3] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(ItemLinkData::Decode(1, changed, out));
    changed = data;
    changed[star + 2] = changed[star + 2] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(ItemLinkData::Decode(1, changed, out));
    EXPECT_FALSE(ItemLinkData::Decode(1, data.substr(0, star), out)); // no "*"
    EXPECT_FALSE(ItemLinkData::Decode(2, data, out));                 // 236 bytes for a 4-byte kind
    EXPECT_FALSE(ItemLinkData::Decode(9, data, out));

    // A signature of 33 bytes: the digest and one more byte.
    std::string sig33 = data.substr(star + 1);
    while (!sig33.empty() && sig33.back() == '=') sig33.pop_back();
    // 32 bytes are 43 characters and a fill; a 44th character "B" makes a 33rd byte of 1 after the digest.
    std::string longer = data.substr(0, star + 1) + sig33 + "B";
    // The first 32 bytes still equal the digest, so the refusal rests on the signature's length
    // alone.
    EXPECT_FALSE(ItemLinkData::Decode(1, longer, out));
    // A record text shorter than the kind's size is accepted.
    std::string kind2;
    std::uint8_t id[4] = {0x11, 0, 0, 0};
    ASSERT_TRUE(ItemLinkData::Encode(2, id, kind2));
    // The size of a kind is an upper limit: 4 bytes pass for the 236-byte kind, while 236 bytes
    // for the 4-byte kind were refused above.
    EXPECT_TRUE(ItemLinkData::Decode(1, kind2, out));
    EXPECT_EQ(out[0], 0x11);
}

TEST(TooltipConventionsTest, QualityStylesAndTrumpGrades) {
    // The rows sit on the edges of the ranges: 4 and 8 share a style, as do 9 and 11, and values
    // outside the coloured ones, such as -1 and 12, get 1250.
    const struct {
        int quality;
        int style;
    } styles[] = {{-1, 1250}, {0, 1250}, {1, 1250}, {2, 1245},  {3, 1244},
                  {4, 1243},  {8, 1243}, {9, 1242}, {11, 1242}, {12, 1250}};
    for (const auto& c : styles) EXPECT_EQ(ItemQualityColorStyle(c.quality), c.style) << c.quality;

    // All five aptitudes get the same value. Even the smallest and largest int stay within grades
    // 1 to 11, so the calculation must not overflow on the way.
    const struct {
        int aptitude;
        int grade;
    } grades[] = {{1000, 1},  {2000, 7},  {100000, 11},         {0, 1},
                  {-4000, 1}, {-5000, 1}, {-2147483647 - 1, 1}, {2147483647, 11}};
    for (const auto& c : grades) {
        TrumpRecord trump;
        for (auto& a : trump.aptitudes) a = c.aptitude;
        EXPECT_EQ(TrumpGrade(&trump), c.grade) << c.aptitude;
    }
    TrumpRecord mixed;
    mixed.aptitudes[0] = -5000; // one negative factor: a negative product
    for (int i = 1; i < 5; ++i) mixed.aptitudes[i] = 1000;
    EXPECT_EQ(TrumpGrade(&mixed), 1);
    EXPECT_EQ(TrumpGrade(nullptr), -1);
    EXPECT_EQ(GetTrumpGrade(nullptr), -1);
    // The -1 for a missing trump is a valid input here and ends in the plain style, so the two
    // calls can be chained without a null check.
    EXPECT_EQ(ItemQualityColorStyle(GetTrumpGrade(nullptr)), 1250);
}

namespace {

// The colour as the scan of "0x%x" reads it, which the reader's quick path for plain values must match.
std::uint32_t ScannedColour(const char* value) {
    unsigned int result = 0;
    if (std::strncmp(value, "0x", 2) == 0 && std::sscanf(value, "0x%x", &result) == 1) return result;
    return 0xFFFFFFFF;
}

} // namespace

TEST(RichMarkupValuesTest, ColoursReadAsTheScanReadsThem) {
    // Expected values come from the scan rather than from written-out numbers, so overlong ones
    // such as "0x123456789" follow what the C library does with them.
    const char* const values[] = {"0xff00ff00", "0x1",        "0xFFFFFFFF", "0x00000000", "0xAbCdEf12",
                                  "0x12zz",     "0x0x12",     "0x0X12",     "0x00x12",    "0x123456789",
                                  "0x12345678", "0x 12",      "0x-1",       "0x+7",       "0xg",
                                  "0x",         "0X12",       "12",         "",           "0x1234567890abcdef"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        TiXmlElement element("String");
        element.SetAttribute("color", value);
        EXPECT_EQ(RichMarkupValues::Color(&element, "color"), ScannedColour(value));
    }
    // A missing attribute reads the same as an unreadable one.
    TiXmlElement bare("String");
    EXPECT_EQ(RichMarkupValues::Color(&bare, "color"), 0xFFFFFFFFu);
}
