// A document built or changed in memory and printed for another reader (the chat formatter, the head
// bubbles) used to be read back from its print to learn what that reader gets, and whether it reads at all.
// For the common document that can be told without printing.
#pragma once

class TiXmlDocument;

// When reading the document's print (as the shell reads markup, ReadRichMarkup: UTF-8, white space condensed
// but the blanks at a text's edges kept) is known to give this same document but for blanks in its texts,
// condenses its texts as that read does (a run of blanks inside a text one blank) and returns true: the
// document is then what a reader of its print gets, and the print reads. Returns false and leaves the
// document as it is when that cannot be told without reading the print: anything but a declaration, elements,
// attributes and plain texts (a comment, CDATA), a name, value or text that is not whole UTF-8 or holds a
// control character or a written character reference ("&#x"), a text that would read as nothing or start
// (after its blanks) with a byte order mark, two texts side by side, a text with a blank at an edge beside
// elements (how that reads depends on the printer).
bool XmlAsReadBack(TiXmlDocument& document);
// What XmlAsReadBack answers, the document left as it is (its texts not condensed).
bool XmlReadsBack(const TiXmlDocument& document);
