// How rich-text markup is read: as UTF-8, with TinyXML's white space condensing (a run of white space inside
// a text reads as one blank), but keeping the blanks a text begins or ends with. The writers put blanks at
// the edges of texts ("0:13 " before a name, " :" after it, " " before a verb), and the condensing parser
// would trim them. The condensing switch is process-wide and layouts are parsed on the loading thread while
// markup is read on the game thread, so it is not switched: instead such edge blanks are handed to the parser
// as character references, which it reads as blanks and never trims.
//
// An edge is the run of white space between a text's first (last) character and the markup before (after)
// it. Only a run made of blanks alone (U+0020) is kept; a run holding a line break, a tab or a byte order
// mark is the layout of indented markup and is trimmed as before. A text of white space alone is dropped as
// before (an empty "String" carries its blanks in "blankchar").
#pragma once

#include <string>
#include <string_view>

class TiXmlDocument;

// The text handed to the parser for `markup`: the edge blanks of its texts written as references, and zero
// bytes behind it (as platform::XmlParseText adds them).
std::string RichMarkupParseText(std::string_view markup);

// Parses `markup` into `document` (cleared first) as the rich-text readers read it; lines and columns are not
// recorded. The caller checks document.Error().
void ReadRichMarkup(TiXmlDocument& document, std::string_view markup);
