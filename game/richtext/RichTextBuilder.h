// Collects the markup of one line; taking it as a paragraph or a whole document clears it.
#pragma once

#include <cstdint>
#include <string>

class RichTextBuilder {
public:
    void AddText(const std::string& text, std::uint32_t color, int fontStyle);
    void AddTextW(const std::wstring& text, std::uint32_t color, int fontStyle);
    void AddSprite(const std::string& spriteName);
    void AddImage(int id, int width, int height);
    void AddImageAutoSize(int id);
    void AddLink(const std::string& linkId, const std::string& text, std::uint32_t color, int fontStyle);
    void AddTimer(int seconds, std::uint32_t color, const std::string& text, const std::string& timeoutText,
                  int fontStyle, int id, int timePrecision);
    void AddIcon(int id, int type, int item, int sum);
    // out = "<Paragraph>" + collected + "</Paragraph>".
    void TakeParagraph(std::string& out);
    // out = a whole document of one paragraph.
    void TakeDocument(std::string& out);
    const std::string& GetMarkup() const { return markup_; }

private:
    std::string markup_;
};
