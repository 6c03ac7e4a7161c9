/*
 * Checks that ReadRichMarkup fills a TiXmlDocument while keeping the blanks at the edges of texts,
 * and that it reports an error for the same inputs as the plain parser. The first test flattens
 * each parsed tree into a list of strings and compares that with the expected texts and attribute
 * values. The second parses each input both ways and compares only the error flags, not the trees.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tinyxml.h>

#include "platform/XmlParseText.h"
#include "services/text/ReadRichMarkup.h"

namespace {

// Every text of the document in order, and the attribute values, as "text" and "@name=value".
void Collect(const TiXmlNode* node, std::vector<std::string>& out) {
    // The walk is depth first, and an element's attributes are pushed before its children. So <S
    // a="1">t</S> gives "@a=1" and then "t", the order the expected lists rely on.
    for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
        if (const TiXmlText* text = child->ToText()) out.push_back(text->ValueStr());
        if (const TiXmlElement* e = child->ToElement())
            for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next())
                out.push_back("@" + std::string(a->Name()) + "=" + a->Value());
        Collect(child, out);
    }
}

// A document with an error gives an empty list, the same as a document with no texts. A caller
// that must tell the two apart has to pass the error pointer.
std::vector<std::string> Read(const std::string& markup, bool* error = nullptr) {
    TiXmlDocument document;
    ReadRichMarkup(document, markup);
    if (error) *error = document.Error();
    std::vector<std::string> out;
    if (!document.Error()) Collect(&document, out);
    return out;
}

// The blanks a text begins or ends with are kept; white space inside a text is condensed as the parser
// condenses it, and the layout of indented markup is trimmed.
TEST(ReadRichMarkupTest, KeepsTheBlanksAtTheEdgesOfTexts) {
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        std::string markup;
        V texts;
    };
    // An edge run made of blanks alone survives in full, so "  a \t  b   " becomes "  a b   " with
    // only the inner run condensed. " \n x \t" has a line break in front and a tab behind, and
    // comes out as plain "x".
    const Case cases[] = {
        {"a stall line",
         "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Content><Paragraph><String>0:13 </String><Link id=\"x\">[赵]"
         "</Link><String> :</String><String>剑</String></Paragraph></Content>",
         {"0:13 ", "@id=x", "[赵]", " :", "剑"}},
        {"runs inside condensed, edges whole", "<S>  a \t  b   </S>", {"  a b   "}},
        {"references and entities", "<S> a&amp;b&#x20;</S>", {" a&b "}},
        {"blanks alone are dropped", "<C><S>   </S><S></S></C>", {}},
        {"indented markup", "<C>\n    <S>\n        a  b\n    </S>\n</C>", {"a b"}},
        {"a line break in the edge run", "<S> \n x \t</S>", {"x"}},
        {"a byte order mark in the leading run", "<S> \xEF\xBB\xBFx </S>", {"x "}},
        {"text beside elements", "<P> head <S> x</S> tail </P>", {" head ", " x", " tail "}},
        {"quoted values holding markup characters", "<S a=\"x > y\" b='</S> <q'> t </S>",
         {"@a=x > y", "@b=</S> <q", " t "}},
        {"unquoted values", "<S a=1 b=x/> <S c=2> t</S>", {"@a=1", "@b=x", "@c=2", " t"}},
        {"comments, unknowns and CDATA", "<C><!-- <S> a </S> --><!D >x <S><![CDATA[ y ]]></S></C>",
         {"x ", " y "}},
        {"a declaration with a quoted '>'", "<?xml version=\"1>0\" ?><S> a</S>", {" a"}},
        {"a cut sequence takes the blank and '<' along", "<C><S>a\xE4 </S> b</C>", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool error = false;
        const V texts = Read(c.markup, &error);
        // Two cases expect no texts, but only one of them expects an error, and the word "cut" in
        // its name selects it. Renaming that case, or putting "cut" in the name of another case
        // with no texts, changes which check runs.
        if (c.texts.empty() && std::string(c.name).find("cut") != std::string::npos) {
            EXPECT_TRUE(error);
            continue;
        }
        EXPECT_FALSE(error);
        EXPECT_EQ(texts, c.texts);
    }
}

// Broken markup the parser refuses stays refused, and markup it takes stays taken: only the blanks at the
// edges of texts differ from the parser's own reading.
TEST(ReadRichMarkupTest, TakesAndRefusesWhatTheParserDoes) {
    const std::string inputs[] = {
        "<S a=\"x\xE4\"> t </S>",          "<S a=x\xE4> t </S>",   "<S a=\"1\" a=\"2\"> t </S>",
        "<S> &#3 </S>",                     "<S>&#x; </S>",          "<S> t </T>",  "<S> &#3 </S><S> &#3; </S>",
        "<S a='1\"> t </S>",                "<S a=1\"> t </S>",      "<S / > t",
        "<S> t ",                           " t <S/>",               "<S>\xF0 </S> <S> u </S>",
        "<?xml version='1' x='>' ?><S> t </S>", "<S><!-- - -> </S>", "<S> <![CDATA[ x ]] </S>",
    };
    for (const std::string& markup : inputs) {
        SCOPED_TRACE(markup);
        TiXmlDocument plain;
        // The reference reading goes through platform::XmlParseText and then straight to TinyXML
        // with the encoding fixed to UTF-8, so nothing in it protects the blanks.
        plain.Parse(platform::XmlParseText(markup).c_str(), nullptr, TIXML_ENCODING_UTF8);
        TiXmlDocument rich;
        ReadRichMarkup(rich, markup);
        EXPECT_EQ(rich.Error(), plain.Error());
    }
}

} // namespace
