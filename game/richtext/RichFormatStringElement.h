// A format string (type 9): a template text kept as read and a shown text that code replaces (find the
// element by id, format the template, SetText, then lay the document out again).
#pragma once

#include "game/richtext/RichCompositeElement.h"

class RichFormatStringElement : public RichCompositeElement {
public:
    void Init(const std::wstring& text, const CHUDFontStyle* font, RichParagraph* paragraph);
    void SetId(const std::string& id) { id_ = id; }
    const std::string& GetId() const { return id_; }
    const std::wstring& GetTemplate() const { return template_; }
    // The shown text; the parts are rebuilt with the element's font and colour.
    void SetText(const std::wstring& text);

    std::wstring GetText() const override { return shown_; }
    int GetLength() const override { return TextLength(shown_); }
    std::string GetMarkup() const override;

private:
    std::string id_;
    std::wstring template_;
    std::wstring shown_;
};
