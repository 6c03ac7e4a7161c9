// Splits attribute-file text into tokens. Lines count from 1; a line feed moves the count on for the
// character after it. Tokens keep their byte range so the writer can copy the text around them.
#pragma once

#include <cstddef>
#include <string>

#include "services/attributes/ButeTypes.h"

enum class ButeToken {
    End,
    TagOpen,  // [
    TagClose, // ]
    Equals,   // =
    Name,     // letters, digits, _ (not only digits)
    Value,    // any typed value; see ButeScanner::Value()
    Bad,      // a character that fits no token
};

class ButeScanner {
public:
    ButeScanner(const char* data, std::size_t size);

    // Skips white space and comments, then reads one token.
    ButeToken Next();

    // Of the last token.
    std::size_t TokenBegin() const { return begin_; }
    std::size_t TokenEnd() const { return pos_; }
    int TokenLine() const { return tokenLine_; }
    const std::string& Text() const { return text_; } // name, or the decoded string value
    const ButeValue& Value() const { return value_; } // value tokens; strings are in Text()

    // True when the byte right after the last token can continue a tag name ("[" directly followed).
    bool NameFollows() const;
    int Line() const { return line_; }
    std::size_t Position() const { return pos_; }

private:
    bool SkipBlank(); // false on an unterminated block comment or a bad control character
    ButeToken ScanNumberOrName();
    ButeToken ScanString();
    ButeToken ScanParenthesis();
    ButeToken ScanCompound(char open, char close, int count, bool intsOnly);
    std::size_t MatchNumber(std::size_t at, bool allowFraction, bool* isDouble, bool* isFloat) const;
    std::size_t SkipSpaces(std::size_t at) const;
    int CharAt(std::size_t at) const { return at < size_ ? static_cast<unsigned char>(data_[at]) : -1; }
    void Advance(std::size_t to);

    const char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::size_t begin_ = 0;
    int line_ = 1;
    int tokenLine_ = 1;
    std::string text_;
    ButeValue value_;
};
