#include "services/formula/FormulaParser.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace {

using mu::value_type;

constexpr double kEpsilon = 1e-12;

// Set by an operation that divides by zero or leaves its domain during one evaluation.
thread_local bool t_domainError = false;

value_type Fail() {
    t_domainError = true;
    return 0.0;
}

bool Truth(value_type x) {
    return std::fabs(x) >= 0.5;
}

value_type Add(value_type a, value_type b) {
    return a + b;
}
value_type Sub(value_type a, value_type b) {
    return a - b;
}
value_type Mul(value_type a, value_type b) {
    return a * b;
}
value_type Div(value_type a, value_type b) {
    return b == 0.0 ? Fail() : a / b;
}
value_type Mod(value_type a, value_type b) {
    return b == 0.0 ? Fail() : std::fmod(a, b);
}
value_type Pow(value_type a, value_type b) {
    if (a == 0.0 && b < 0.0) return Fail();
    if (a < 0.0 && b != std::trunc(b)) return Fail();
    return std::pow(a, b);
}
value_type Equal(value_type a, value_type b) {
    return std::fabs(a - b) <= kEpsilon;
}
value_type NotEqual(value_type a, value_type b) {
    return !(std::fabs(a - b) <= kEpsilon);
}
value_type Less(value_type a, value_type b) {
    return a < b - kEpsilon;
}
value_type LessOrEqual(value_type a, value_type b) {
    return a <= b + kEpsilon;
}
value_type Greater(value_type a, value_type b) {
    return a > b + kEpsilon;
}
value_type GreaterOrEqual(value_type a, value_type b) {
    return a >= b - kEpsilon;
}
value_type And(value_type a, value_type b) {
    return Truth(a) && Truth(b);
}
value_type Or(value_type a, value_type b) {
    return Truth(a) || Truth(b);
}

// The prefix operators and the folded runs of them (see FoldPrefixRun).
value_type Negate(value_type x) {
    return -x;
}
value_type Not(value_type x) {
    return !Truth(x);
}
value_type TruthOf(value_type x) {
    return Truth(x);
}
value_type NegatedNot(value_type x) {
    return -static_cast<value_type>(!Truth(x));
}
value_type NegatedTruth(value_type x) {
    return -static_cast<value_type>(Truth(x));
}

value_type Min(value_type a, value_type b) {
    return a < b ? a : b;
}
value_type Max(value_type a, value_type b) {
    return a > b ? a : b;
}
value_type Abs(value_type x) {
    return std::fabs(x);
}
value_type Int(value_type x) {
    return std::round(x);
}
value_type Floor(value_type x) {
    return std::floor(x);
}
value_type Ceil(value_type x) {
    return std::ceil(x);
}
value_type Trunc(value_type x) {
    return std::trunc(x);
}
value_type Sqrt(value_type x) {
    return x < 0.0 ? Fail() : std::sqrt(x);
}
value_type Cbrt(value_type x) {
    return std::cbrt(x);
}
value_type Exp(value_type x) {
    return std::exp(x);
}
value_type Exp2(value_type x) {
    return std::exp2(x);
}
value_type Log(value_type x) {
    return x <= 0.0 ? Fail() : std::log(x);
}
value_type Log2(value_type x) {
    return x <= 0.0 ? Fail() : std::log2(x);
}
value_type Log10(value_type x) {
    return x <= 0.0 ? Fail() : std::log10(x);
}
value_type Hypot(value_type a, value_type b) {
    return std::hypot(a, b);
}
value_type Sin(value_type x) {
    return std::sin(x);
}
value_type Cos(value_type x) {
    return std::cos(x);
}
value_type Tan(value_type x) {
    return std::tan(x);
}
value_type Cot(value_type x) {
    const value_type t = std::tan(x);
    return t == 0.0 ? Fail() : 1.0 / t;
}
value_type Sec(value_type x) {
    const value_type c = std::cos(x);
    return c == 0.0 ? Fail() : 1.0 / c;
}
value_type Csc(value_type x) {
    const value_type s = std::sin(x);
    return s == 0.0 ? Fail() : 1.0 / s;
}
value_type Asin(value_type x) {
    return std::fabs(x) > 1.0 ? Fail() : std::asin(x);
}
value_type Acos(value_type x) {
    return std::fabs(x) > 1.0 ? Fail() : std::acos(x);
}
value_type Atan(value_type x) {
    return std::atan(x);
}
value_type Atan2(value_type y, value_type x) {
    return std::atan2(y, x);
}
value_type Sinh(value_type x) {
    return std::sinh(x);
}
value_type Cosh(value_type x) {
    return std::cosh(x);
}
value_type Tanh(value_type x) {
    return std::tanh(x);
}
value_type Asinh(value_type x) {
    return std::asinh(x);
}
value_type Acosh(value_type x) {
    return x < 1.0 ? Fail() : std::acosh(x);
}
value_type Atanh(value_type x) {
    return std::fabs(x) >= 1.0 ? Fail() : std::atanh(x);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsNameChar(char c) {
    return IsNameStart(c) || IsDigit(c);
}

// Numbers: decimal with an optional fraction and exponent (at least one digit), or "0x" and hex digits.
// muparser hands over the text from the reading position on and the position itself, which a number read
// moves on by its length.
int ReadNumber(const mu::char_type* text, int* position, value_type* value) {
    const char* start = text;
    const char* p = start;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && IsHexDigit(p[2])) {
        double v = 0.0;
        for (p += 2; IsHexDigit(*p); ++p) v = v * 16.0 + (IsDigit(*p) ? *p - '0' : (*p | 0x20) - 'a' + 10);
        *value = v;
        *position += static_cast<int>(p - start);
        return 1;
    }
    int digits = 0;
    while (IsDigit(*p)) ++p, ++digits;
    if (*p == '.') {
        ++p;
        while (IsDigit(*p)) ++p, ++digits;
    }
    if (digits == 0) return 0;
    if (*p == 'e' || *p == 'E') {
        const char* e = p + 1;
        if (*e == '+' || *e == '-') ++e;
        if (IsDigit(*e)) {
            while (IsDigit(*e)) ++e;
            p = e;
        }
    }
    double v = 0.0;
    const std::from_chars_result r = std::from_chars(start, p, v);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large: infinity (refused at the end of the evaluation); too small: zero.
        bool small = false;
        for (const char* q = start; q < p; ++q)
            if (*q == '-' && (q[-1] == 'e' || q[-1] == 'E')) small = true;
        v = small ? 0.0 : HUGE_VAL;
    } else if (r.ec != std::errc() || r.ptr != p) {
        return 0;
    }
    *value = v;
    *position += static_cast<int>(p - start);
    return 1;
}

// A run of prefix "-" and "!" has the effect of one of six operators; `op` is applied to the operand
// after those that stand right of it. Forms: 0 none, 1 "-", 2 "!", 3 "!!" (truth), 4 "-!", 5 "-!!".
int FoldPrefixRun(int form, char op) {
    static const int kNegate[] = {1, 0, 4, 5, 2, 3};
    static const int kNot[] = {2, 2, 3, 2, 3, 2};
    return op == '-' ? kNegate[form] : kNot[form];
}

const char* const kPrefixForms[] = {"", "-", "!", "!!", "-!", "-!!"};

} // namespace

FormulaParser::FormulaParser() {
    InitCharSets();
    InitFun();
    InitConst();
    InitOprt();
    AddValIdent(ReadNumber);
    EnableOptimizer(false);
}

void FormulaParser::InitCharSets() {
    DefineNameChars("0123456789_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    DefineOprtChars("+-*/%^=!<>&|");
    DefineInfixOprtChars("-!");
}

void FormulaParser::InitFun() {
    DefineFun("_truth", TruthOf, false);
    DefineFun("min", Min, false);
    DefineFun("max", Max, false);
    DefineFun("abs", Abs, false);
    DefineFun("int", Int, false);
    DefineFun("floor", Floor, false);
    DefineFun("ceil", Ceil, false);
    DefineFun("trunc", Trunc, false);
    DefineFun("pow", Pow, false);
    DefineFun("sqrt", Sqrt, false);
    DefineFun("cbrt", Cbrt, false);
    DefineFun("exp", Exp, false);
    DefineFun("exp2", Exp2, false);
    DefineFun("log", Log, false);
    DefineFun("log2", Log2, false);
    DefineFun("log10", Log10, false);
    DefineFun("hypot", Hypot, false);
    DefineFun("sin", Sin, false);
    DefineFun("cos", Cos, false);
    DefineFun("tan", Tan, false);
    DefineFun("cot", Cot, false);
    DefineFun("sec", Sec, false);
    DefineFun("csc", Csc, false);
    DefineFun("asin", Asin, false);
    DefineFun("acos", Acos, false);
    DefineFun("atan", Atan, false);
    DefineFun("atan2", Atan2, false);
    DefineFun("sinh", Sinh, false);
    DefineFun("cosh", Cosh, false);
    DefineFun("tanh", Tanh, false);
    DefineFun("asinh", Asinh, false);
    DefineFun("acosh", Acosh, false);
    DefineFun("atanh", Atanh, false);
}

void FormulaParser::InitConst() {}

void FormulaParser::InitOprt() {
    EnableBuiltInOprt(false);
    DefineOprt("|", Or, 1);
    DefineOprt("&", And, 2);
    DefineOprt("=", Equal, 3);
    DefineOprt("!=", NotEqual, 3);
    DefineOprt("<", Less, 3);
    DefineOprt("<=", LessOrEqual, 3);
    DefineOprt(">", Greater, 3);
    DefineOprt(">=", GreaterOrEqual, 3);
    DefineOprt("+", Add, 4);
    DefineOprt("-", Sub, 4);
    DefineOprt("*", Mul, 5);
    DefineOprt("/", Div, 5);
    DefineOprt("%", Mod, 5);
    DefineOprt("^", Pow, 7, mu::oaRIGHT);
    // Prefix operators bind tighter than "*" and looser than "^" (-2^2 is -4).
    DefineInfixOprt("-", Negate, 6, false);
    DefineInfixOprt("!", Not, 6, false);
    DefineInfixOprt("!!", TruthOf, 6, false);
    DefineInfixOprt("-!", NegatedNot, 6, false);
    DefineInfixOprt("-!!", NegatedTruth, 6, false);
}

std::string FormulaParser::Translate(const std::string& text, bool& ok) {
    ok = false;
    struct Bracket {
        bool isIf;
        int commas;
    };
    std::vector<Bracket> brackets;
    std::string out;
    out.reserve(text.size() + 16);
    bool expectOperand = true;
    const std::size_t n = text.size();
    std::size_t i = 0;
    auto skipSpaces = [&](std::size_t at) {
        while (at < n && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) ++at;
        return at;
    };
    while (i < n) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            out += ' ';
            ++i;
        } else if (expectOperand && (c == '-' || c == '!')) {
            std::string run;
            while (i < n) {
                i = skipSpaces(i);
                if (i < n && (text[i] == '-' || (text[i] == '!' && (i + 1 >= n || text[i + 1] != '=')))) {
                    run += text[i++];
                } else {
                    break;
                }
            }
            if (run.empty()) return std::string(); // "!=" where an operand belongs
            int form = 0;
            for (auto op = run.rbegin(); op != run.rend(); ++op) form = FoldPrefixRun(form, *op);
            out += kPrefixForms[form];
        } else if (IsDigit(c) || c == '.') {
            const std::size_t start = i;
            if (c == '0' && i + 1 < n && (text[i + 1] == 'x' || text[i + 1] == 'X')) i += 2;
            while (i < n && (IsNameChar(text[i]) || text[i] == '.' ||
                             ((text[i] == '+' || text[i] == '-') && (text[i - 1] == 'e' || text[i - 1] == 'E') &&
                              text.compare(start, 2, "0x") != 0 && text.compare(start, 2, "0X") != 0)))
                ++i;
            out.append(text, start, i - start);
            expectOperand = false;
        } else if (IsNameStart(c)) {
            if (c == '_') return std::string(); // names of the dialect never start with "_"
            const std::size_t start = i;
            while (i < n && IsNameChar(text[i])) ++i;
            const std::string name = text.substr(start, i - start);
            const std::size_t next = skipSpaces(i);
            if (name == "if" && next < n && text[next] == '(') {
                out += "(_truth(";
                brackets.push_back({true, 0});
                i = next + 1;
                expectOperand = true;
            } else {
                out += name;
                expectOperand = false;
            }
        } else if (c == '(') {
            brackets.push_back({false, 0});
            out += c;
            ++i;
            expectOperand = true;
        } else if (c == ',') {
            if (brackets.empty()) return std::string();
            Bracket& b = brackets.back();
            if (b.isIf) {
                ++b.commas;
                if (b.commas > 2) return std::string();
                out += b.commas == 1 ? ")?(" : "):(";
            } else {
                out += c;
            }
            ++i;
            expectOperand = true;
        } else if (c == ')') {
            if (brackets.empty()) return std::string();
            const Bracket b = brackets.back();
            brackets.pop_back();
            if (b.isIf) {
                if (b.commas != 2) return std::string();
                out += "))";
            } else {
                out += c;
            }
            ++i;
            expectOperand = false;
        } else if (c == '+' || c == '-' || c == '*' || c == '/' || c == '%' || c == '^' || c == '=' || c == '<' ||
                   c == '>' || c == '&' || c == '|' || c == '!') {
            out += c;
            ++i;
            if ((c == '!' || c == '<' || c == '>') && i < n && text[i] == '=') out += text[i++];
            expectOperand = true;
        } else {
            return std::string(); // "?", ":", quotes and other characters the dialect does not know
        }
    }
    if (!brackets.empty()) return std::string();
    ok = true;
    return out;
}

bool FormulaParser::Compile(const std::string& expression, const std::vector<std::string>& variables, double* slots) {
    compiled_ = false;
    error_.clear();
    bool ok = false;
    const std::string translated = Translate(expression, ok);
    if (!ok) {
        error_ = "the expression holds characters or brackets the formula dialect has no place for";
        return false;
    }
    try {
        ClearVar();
        for (std::size_t i = 0; i < variables.size(); ++i) DefineVar(variables[i], slots + i);
        SetExpr(translated);
        t_domainError = false;
        (void)Eval(); // parses; the values may be anything
        if (GetNumResults() != 1) {
            error_ = "the expression gives more than one value";
            return false;
        }
    } catch (const mu::ParserError& e) {
        error_ = e.GetMsg();
        return false;
    }
    compiled_ = true;
    return true;
}

double FormulaParser::Evaluate() {
    if (!compiled_) return 0.0;
    t_domainError = false;
    double value = 0.0;
    try {
        value = Eval();
    } catch (const mu::ParserError&) {
        return 0.0;
    }
    if (t_domainError || !std::isfinite(value)) return 0.0;
    return value;
}
