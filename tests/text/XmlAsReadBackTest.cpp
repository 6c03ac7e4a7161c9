/*
 * Checks XmlAsReadBack, which either brings a document in memory to the state that printing and
 * reading it again would give, or declines and leaves it alone. Each case reads markup, changes
 * the tree, prints it, calls the function and then compares prints. The print must be taken before
 * the call, since an accepted document may be altered by it. Every case runs for both printed
 * forms, and the expected answer is the same for the two.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <tinyxml.h>

#include "services/text/ReadRichMarkup.h"
#include "services/text/XmlAsReadBack.h"

namespace {

// Stream printing adds no line breaks or indentation, while the other form puts both between
// elements. The text is returned as a std::string, so it outlives the local printer that owns the
// buffer.
std::string PrintedAs(const TiXmlDocument& document, bool stream) {
    TiXmlPrinter printer;
    if (stream) {
        printer.SetStreamPrinting();
    } else {
        printer.SetIndent("    ");
        printer.SetLineBreak("\n");
    }
    document.Accept(&printer);
    return printer.CStr();
}

void Read(TiXmlDocument& document, const std::string& text) {
    ReadRichMarkup(document, text);
}

// Gives null when either element is absent. The change functions use the result unchecked, so
// markup for a case that changes the tree must contain Content with a Paragraph in it.
TiXmlElement* Paragraph(TiXmlDocument& document) {
    TiXmlElement* content = document.FirstChildElement("Content");
    return content ? content->FirstChildElement("Paragraph") : nullptr;
}

// A document read from markup, then changed in memory as the chat formatter and the bubbles change theirs.
// Where XmlAsReadBack says yes, the document must now be what reading its print (taken before, in both
// printers' forms) gives; where it says no, it must be unchanged (the caller reads the print instead).
TEST(XmlAsReadBackTest, ADocumentItTakesIsWhatReadingItsPrintGives) {
    struct Case {
        const char* name;
        const char* markup;
        std::function<void(TiXmlDocument&)> change;
        bool taken;
    };
    const auto none = [](TiXmlDocument&) {};
    // The lambda keeps only the pointer to the text, which is fine for the string literals passed
    // here but would dangle for a temporary string. LinkEndChild hands each new node to its
    // parent, which deletes it with the tree, so nothing here frees them.
    const auto addText = [](const char* text) {
        return [text](TiXmlDocument& d) {
            auto* e = new TiXmlElement("String");
            e->SetAttribute("color", "0xff00ff00");
            e->LinkEndChild(new TiXmlText(text));
            Paragraph(d)->LinkEndChild(e);
        };
    };
    // Sets the attribute on the first child element of the paragraph, so the case's markup must
    // already have one.
    const auto setValue = [](const char* value) {
        return [value](TiXmlDocument& d) { Paragraph(d)->FirstChildElement()->SetAttribute("color", value); };
    };
    // The texts are added straight to the tree, so they can hold what a reading would never leave
    // there. "  says:  to   you " is accepted and must end up as "  says: to you ", with the edges
    // whole and the inner runs condensed. Attribute values are not condensed: "  a  b " stays as
    // it is. A text of blanks only is refused, because reading its print would drop the text node.
    const Case cases[] = {
        {"plain line", "<Content><Paragraph><String color=\"0x1\">line 1 组队</String></Paragraph></Content>", none,
         true},
        {"declaration and entities",
         "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Content><Paragraph><String a=\"&lt;&amp;&quot;'\">a&lt;b&amp;c&gt;"
         "</String><Image id=\"5\"/></Paragraph></Content>",
         none, true},
        {"unquoted value", "<Content><Paragraph><String color=0x12>x</String></Paragraph></Content>", none, true},
        {"text with blanks around, condensed inside", "<Content><Paragraph/></Content>", addText("  says:  to   you "),
         true},
        {"text of one blank and a word", "<Content><Paragraph/></Content>", addText(" :"), true},
        {"text of blanks only", "<Content><Paragraph/></Content>", addText("   "), false},
        {"empty text", "<Content><Paragraph/></Content>", addText(""), false},
        {"text with a tab", "<Content><Paragraph/></Content>", addText("a\tb"), false},
        {"text with a written reference", "<Content><Paragraph><String>&amp;#x41;</String></Paragraph></Content>",
         none, false},
        {"text with a byte order mark first", "<Content><Paragraph/></Content>", addText("\xEF\xBB\xBFx"), false},
        {"text with a byte order mark after a blank", "<Content><Paragraph/></Content>", addText(" \xEF\xBB\xBFx"),
         false},
        {"texts side by side",
         "<Content><Paragraph><String>a</String></Paragraph></Content>",
         [](TiXmlDocument& d) { Paragraph(d)->FirstChildElement()->LinkEndChild(new TiXmlText("b")); }, false},
        {"value ending in a cut sequence", "<Content><Paragraph><String color=\xDC>x</String></Paragraph></Content>",
         none, false},
        {"value cut in the middle", "<Content><Paragraph><String>x</String></Paragraph></Content>",
         setValue("a\xE4\xB8z"), false},
        {"value with a control character", "<Content><Paragraph><String>x</String></Paragraph></Content>",
         setValue("a\x01"), false},
        {"value with blanks kept", "<Content><Paragraph><String>x</String></Paragraph></Content>",
         setValue("  a  b "), true},
        {"comment", "<Content><!-- c --><Paragraph><String>x</String></Paragraph></Content>", none, false},
        {"CDATA", "<Content><Paragraph><String><![CDATA[ a  b ]]></String></Paragraph></Content>", none, false},
        {"element named with a blank", "<Content><Paragraph/></Content>",
         [](TiXmlDocument& d) { Paragraph(d)->LinkEndChild(new TiXmlElement("a b")); }, false},
        {"attribute named with a quote", "<Content><Paragraph><String>x</String></Paragraph></Content>",
         [](TiXmlDocument& d) { Paragraph(d)->FirstChildElement()->SetAttribute("a\"=\"", "1"); }, false},
        {"names with digits, dots, dashes and colons", "<Content><Paragraph/></Content>",
         [](TiXmlDocument& d) {
             // Together with the refused names "a b" and a"=" above, this marks the limit: digits,
             // dots, dashes, colons and a leading underscore are read back as part of the name.
             auto* e = new TiXmlElement("_x1.y-z:w");
             e->SetAttribute("k.2-b:c", "1");
             Paragraph(d)->LinkEndChild(e);
         },
         true},
        {"mixed text and elements",
         "<Content><Paragraph>head<String>x</String>tail<Image id=\"1\"/></Paragraph></Content>", none, true},
        {"mixed text with a blank at its edge",
         "<Content><Paragraph>head<String>x</String>tail <Image id=\"1\"/></Paragraph></Content>", none, false},
    };
    for (const Case& c : cases) {
        for (const bool stream : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (stream ? ", stream printed" : ", indented"));
            // A fresh document is needed for each printed form, since both the change and an
            // accepted call alter the tree.
            TiXmlDocument document;
            Read(document, c.markup);
            ASSERT_FALSE(document.Error());
            c.change(document);
            // Taken after the change but before the call, so it shows the tree exactly as
            // XmlAsReadBack receives it. In a refused case it doubles as the record of the
            // untouched state.
            const std::string printed = PrintedAs(document, stream);
            const bool taken = XmlAsReadBack(document);
            EXPECT_EQ(taken, c.taken);
            TiXmlDocument back;
            Read(back, printed);
            if (taken) {
                ASSERT_FALSE(back.Error()) << printed;
                // Both trees are printed in stream form whichever form was read, so that
                // differences in the trees show up without any layout added by the printer.
                EXPECT_EQ(PrintedAs(document, true), PrintedAs(back, true));
            } else {
                // This print has to use the same form as the earlier one, or the layout alone
                // would make them differ.
                EXPECT_EQ(PrintedAs(document, stream), printed);
            }
        }
    }
}

} // namespace
