/*
 * Turns attribute-file text into tokens. Next() skips blanks and comments, looks at one character
 * and hands over to a scan method, which looks ahead with local indexes and moves pos_ through
 * Advance only once a whole token has matched. A failed scan therefore leaves pos_ at the token
 * start, so another form can be tried from the same place, and a caller that reads on after Bad
 * meets the same character again. CharAt gives -1 past the end, which lets the scan methods look
 * ahead without bounds checks of their own.
 */
#include "services/attributes/ButeScanner.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Takes an int so that the -1 CharAt gives at the end of the text is a valid argument and simply
// counts as no digit.
bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsNameChar(int c) {
    return IsDigit(c) || IsLetter(c) || c == '_';
}

// atoi of the C runtime: overflow gives the nearest end of the 32-bit range.
std::int32_t ToInt(std::string_view text) {
    long long v = 0;
    bool negative = false;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        v = v * 10 + (text[i] - '0');
        // The cap is one above INT32_MAX so that a negated value can still reach INT32_MIN:
        // "-99999999999" ends as -2147483648, while "99999999999" is cut to 2147483647 below.
        // Capping after each digit also keeps v from overflowing on long input.
        if (v > 2147483648LL) v = 2147483648LL;
    }
    if (negative) v = -v;
    if (v > INT32_MAX) v = INT32_MAX;
    return static_cast<std::int32_t>(v);
}

// strtoul base 10 on a 32-bit unsigned long: overflow gives 0xFFFFFFFF.
std::uint32_t ToDword(std::string_view text) {
    unsigned long long v = 0;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '+') ++i;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        v = v * 10 + static_cast<unsigned>(text[i] - '0');
        // One past the largest value serves as the overflow mark; further digits only bring v back
        // to it, so it can't wrap into a valid number.
        if (v > 0xFFFFFFFFULL) v = 0x100000000ULL;
    }
    return v > 0xFFFFFFFFULL ? 0xFFFFFFFFu : static_cast<std::uint32_t>(v);
}

double ToDouble(std::string_view text) {
    // from_chars accepts a leading minus but not a plus.
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    double v = 0.0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars leaves v unchanged when the result is out of range, so the exponent's sign has to
    // tell the two cases apart: "1.5e999" becomes HUGE_VAL and "1.5e-999" becomes 0.
    if (res.ec == std::errc::result_out_of_range) {
        // Keep what the C runtime gives: +-HUGE_VAL on overflow, 0 on underflow.
        bool negative = !text.empty() && text[0] == '-';
        std::size_t e = text.find_first_of("eE");
        bool bigExponent = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] != '-';
        v = bigExponent ? (negative ? -HUGE_VAL : HUGE_VAL) : 0.0;
    }
    return v;
}

} // namespace

ButeScanner::ButeScanner(const char* data, std::size_t size) : data_(data), size_(size) {}

// The one place that moves pos_, so each line feed passed is counted once and line_ stays the line
// of the character at pos_. A target past the end stops at size_.
void ButeScanner::Advance(std::size_t to) {
    for (; pos_ < to && pos_ < size_; ++pos_) {
        if (data_[pos_] == '\n') ++line_;
    }
}

// Only the space character counts here; a tab or line feed inside a compound value makes the match
// fail.
std::size_t ButeScanner::SkipSpaces(std::size_t at) const {
    while (CharAt(at) == ' ') ++at;
    return at;
}

bool ButeScanner::SkipBlank() {
    for (;;) {
        int c = CharAt(pos_);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            Advance(pos_ + 1);
        } else if (c == '/' && CharAt(pos_ + 1) == '/') {
            // Stops before the line feed, which the next round takes as white space and counts.
            std::size_t at = pos_ + 2;
            while (at < size_ && data_[at] != '\n') ++at;
            Advance(at);
        } else if (c == '/' && CharAt(pos_ + 1) == '*') {
            std::size_t at = pos_ + 2;
            while (at + 1 < size_ && !(data_[at] == '*' && data_[at + 1] == '/')) ++at;
            if (at + 1 >= size_) return false;
            Advance(at + 2);
        } else {
            return true;
        }
    }
}

bool ButeScanner::NameFollows() const {
    return IsLetter(CharAt(pos_)) || CharAt(pos_) == '_';
}

// Length of a number at `at`: [+-]?digits, with allowFraction also (.digits([eE][+-]?digits)?)?.
// The float suffix is reported separately and not counted.
std::size_t ButeScanner::MatchNumber(std::size_t at, bool allowFraction, bool* isDouble, bool* isFloat) const {
    std::size_t p = at;
    if (CharAt(p) == '+' || CharAt(p) == '-') ++p;
    // The flags are not written on this path, so callers set them to false beforehand.
    if (!IsDigit(CharAt(p))) return 0;
    while (IsDigit(CharAt(p))) ++p;
    *isDouble = false;
    *isFloat = false;
    // A point belongs to the number only when a digit follows: "12." matches just "12". The
    // exponent is looked for only after a fraction, so "1e5" matches just "1".
    if (allowFraction && CharAt(p) == '.' && IsDigit(CharAt(p + 1))) {
        p += 1;
        while (IsDigit(CharAt(p))) ++p;
        *isDouble = true;
        if (CharAt(p) == 'e' || CharAt(p) == 'E') {
            // Looks ahead with q and moves p only when the exponent has a digit: "1.5e+3" matches
            // 6 characters, "1.5e" only 3.
            std::size_t q = p + 1;
            if (CharAt(q) == '+' || CharAt(q) == '-') ++q;
            if (IsDigit(CharAt(q))) {
                while (IsDigit(CharAt(q))) ++q;
                p = q;
            }
        }
        if (CharAt(p) == 'f' || CharAt(p) == 'F') *isFloat = true;
    }
    return p - at;
}

ButeToken ButeScanner::Next() {
    // Text and value are cleared first, so nothing of the previous token shows through when this
    // one is Bad or has no value.
    text_.clear();
    value_ = ButeValue();
    if (!SkipBlank()) {
        begin_ = pos_;
        tokenLine_ = line_;
        return ButeToken::Bad;
    }
    begin_ = pos_;
    tokenLine_ = line_;
    int c = CharAt(pos_);
    if (c < 0) return ButeToken::End;
    switch (c) {
        case '[': {
            // A bracket opens either a range or a tag. The range is tried first: "[1, 2]" is one
            // value, while "[Name]" fails without moving pos_ and gives TagOpen.
            ButeToken t = ScanCompound('[', ']', 2, false);
            if (t == ButeToken::Value) return t;
            Advance(pos_ + 1);
            return ButeToken::TagOpen;
        }
        case ']':
            Advance(pos_ + 1);
            return ButeToken::TagClose;
        case '=':
            Advance(pos_ + 1);
            return ButeToken::Equals;
        case '"':
            return ScanString();
        case '(':
            return ScanParenthesis();
        case '<':
            return ScanCompound('<', '>', 3, false);
        default:
            break;
    }
    // A number can't begin with a point, so ".5" ends as Bad.
    if (IsNameChar(c) || c == '+' || c == '-') return ScanNumberOrName();
    return ButeToken::Bad;
}

ButeToken ButeScanner::ScanNumberOrName() {
    bool isDouble = false, isFloat = false;
    std::size_t numLen = MatchNumber(pos_, true, &isDouble, &isFloat);
    std::size_t nameLen = 0;
    while (IsNameChar(CharAt(pos_ + nameLen))) ++nameLen;
    // The suffix counts towards the length that is compared and consumed, but is cut off again
    // before the conversion.
    if (isFloat) ++numLen;
    if (numLen == 0 && nameLen == 0) return ButeToken::Bad;
    // The longer match wins and a tie goes to the number: "12" is 2 against 2 and becomes an int,
    // "12ab" is 2 against 4 and becomes a name. A fraction outgrows the name match, which stops at
    // the point.
    if (nameLen > numLen) {
        text_.assign(data_ + pos_, nameLen);
        Advance(pos_ + nameLen);
        if (ButeCompareNoCase(text_.c_str(), "TRUE") == 0 || ButeCompareNoCase(text_.c_str(), "FALSE") == 0) {
            value_.type = kButeBool;
            // The word is already known to be one of the two, so its first letter decides.
            value_.bl = (text_[0] == 't' || text_[0] == 'T');
            return ButeToken::Value;
        }
        return ButeToken::Name;
    }
    std::string_view number(data_ + pos_, isFloat ? numLen - 1 : numLen);
    if (isFloat) {
        value_.type = kButeFloat;
        value_.f = static_cast<float>(ToDouble(number));
    } else if (isDouble) {
        value_.type = kButeDouble;
        value_.d = ToDouble(number);
    } else {
        value_.type = kButeInt;
        value_.i = ToInt(number);
    }
    Advance(pos_ + numLen);
    return ButeToken::Value;
}

ButeToken ButeScanner::ScanString() {
    std::size_t at = pos_ + 1;
    std::string out;
    for (;;) {
        int c = CharAt(at);
        // A string must close on its own line; the end of the text, a line feed or a NUL byte
        // before the closing quote gives Bad.
        if (c < 0 || c == '\n' || c == 0) return ButeToken::Bad;
        if (c == '"') {
            // A doubled quote stands for one quote inside the string: "a""b" is read as a"b.
            if (CharAt(at + 1) == '"') {
                out.push_back('"');
                at += 2;
                continue;
            }
            ++at;
            break;
        }
        out.push_back(static_cast<char>(c));
        ++at;
    }
    // Filled only now, so text_ stays empty for an unterminated string.
    text_ = std::move(out);
    value_.type = kButeString;
    Advance(at);
    return ButeToken::Value;
}

ButeToken ButeScanner::ScanParenthesis() {
    // "(DWORD)", "(BYTE)" or "(FLOAT)", any letter case, spaces allowed inside.
    std::size_t at = SkipSpaces(pos_ + 1);
    std::size_t wordBegin = at;
    while (IsLetter(CharAt(at))) ++at;
    // A letter after the parenthesis settles on a cast; from here on a mismatch is Bad and the
    // rectangle and point forms are not tried.
    if (at > wordBegin) {
        std::string word(data_ + wordBegin, at - wordBegin);
        at = SkipSpaces(at);
        if (CharAt(at) != ')') return ButeToken::Bad;
        ++at;
        bool isDouble = false, isFloat = false;
        if (ButeCompareNoCase(word.c_str(), "DWORD") == 0 || ButeCompareNoCase(word.c_str(), "BYTE") == 0) {
            // The number must follow the closing parenthesis directly, as no spaces are skipped
            // there. A plus sign passes, a minus does not.
            if (CharAt(at) == '-') return ButeToken::Bad;
            std::size_t len = MatchNumber(at, false, &isDouble, &isFloat);
            if (len == 0) return ButeToken::Bad;
            std::string_view number(data_ + at, len);
            // One of the two words has matched, so the length tells DWORD (5) from BYTE (4).
            if (word.size() == 5) {
                value_.type = kButeDword;
                value_.dw = ToDword(number);
            } else {
                value_.type = kButeByte;
                // Keeps the low 8 bits: "(BYTE)300" gives 44.
                value_.b = static_cast<std::uint8_t>(ToInt(number));
            }
            Advance(at + len);
            return ButeToken::Value;
        }
        if (ButeCompareNoCase(word.c_str(), "FLOAT") == 0) {
            std::size_t len = MatchNumber(at, true, &isDouble, &isFloat);
            // The cast needs a fraction and no suffix: "(FLOAT)1.5" is taken, "(FLOAT)2" and
            // "(FLOAT)1.5f" are Bad.
            if (len == 0 || !isDouble || isFloat) return ButeToken::Bad;
            value_.type = kButeFloat;
            value_.f = static_cast<float>(ToDouble(std::string_view(data_ + at, len)));
            Advance(at + len);
            return ButeToken::Value;
        }
        return ButeToken::Bad;
    }
    // Four numbers are tried before two. For "(1,2)" the first try fails on the ")" where it wants
    // a third number's comma, and the second starts again from the same pos_.
    ButeToken t = ScanCompound('(', ')', 4, true);
    if (t == ButeToken::Value) return t;
    return ScanCompound('(', ')', 2, true);
}

// open, then `count` numbers separated by commas, then close; only spaces around the numbers.
ButeToken ButeScanner::ScanCompound(char open, char close, int count, bool intsOnly) {
    std::size_t at = pos_;
    if (CharAt(at) != open) return ButeToken::Bad;
    ++at;
    // Room for the largest count passed in, the four numbers of a rectangle.
    double numbers[4] = {};
    std::int32_t ints[4] = {};
    for (int k = 0; k < count; ++k) {
        at = SkipSpaces(at);
        bool isDouble = false, isFloat = false;
        std::size_t len = MatchNumber(at, !intsOnly, &isDouble, &isFloat);
        if (len == 0) return ButeToken::Bad;
        std::string_view number(data_ + at, len);
        if (intsOnly) {
            ints[k] = ToInt(number);
        } else {
            // A number without a fraction goes through ToInt, so it is limited to the 32-bit range
            // even though it is stored as a double.
            numbers[k] = isDouble ? ToDouble(number) : static_cast<double>(ToInt(number));
        }
        at = SkipSpaces(at + len);
        // The last number must be followed by the closing character, the others by a comma. An "f"
        // suffix is not part of the matched length, so it fails here.
        if (CharAt(at) != (k + 1 == count ? close : ',')) return ButeToken::Bad;
        ++at;
    }
    // The opening character and the count together identify the type. value_ is written only after
    // the whole text has matched.
    if (open == '(' && count == 4) {
        value_.type = kButeRect;
        value_.rect = ButeRect{ints[0], ints[1], ints[2], ints[3]};
    } else if (open == '(') {
        value_.type = kButePoint;
        value_.point = ButePoint{ints[0], ints[1]};
    } else if (open == '<') {
        value_.type = kButeVector;
        value_.vec = ButeVector{numbers[0], numbers[1], numbers[2]};
    } else {
        value_.type = kButeRange;
        value_.range = ButeRange{numbers[0], numbers[1]};
    }
    Advance(at);
    return ButeToken::Value;
}
