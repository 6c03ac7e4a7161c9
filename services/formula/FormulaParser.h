// The evaluator of formula expressions: muparser set up to read the dialect the game's formulas are written
// in. Operators, loosest first: "|", "&", the comparisons "=" "!=" "<" "<=" ">" ">=", "+" "-", "*" "/" "%",
// the prefix "-" and "!", and "^" (right to left). Truth is an absolute value of at least 0.5; comparisons
// allow a difference of 1e-12; "int" rounds halves away from zero; "if" evaluates only the branch it takes.
// Functions: if, min, max, abs, int, floor, ceil, trunc, pow, sqrt, cbrt, exp, exp2, log, log2, log10,
// hypot, the trigonometric and hyperbolic ones and their inverses, atan2, cot, sec, csc.
// An evaluation that divides by zero or leaves a function's domain, or whose result is not a finite number,
// gives 0, as does an expression that was refused.
#pragma once

#include <muParserBase.h>

#include <string>
#include <vector>

class FormulaParser : private mu::ParserBase {
public:
    FormulaParser();

    // Compiles the expression over the named variables, the i-th read from slots[i] at each evaluation.
    // False (with Error() telling why) when the expression is refused.
    bool Compile(const std::string& expression, const std::vector<std::string>& variables, double* slots);
    bool Compiled() const { return compiled_; }
    const std::string& Error() const { return error_; }

    double Evaluate();

    // The expression in muparser's own notation: runs of prefix operators folded into one, "if" written as
    // a conditional. Empty with ok false when the text holds what the dialect has no place for.
    static std::string Translate(const std::string& expression, bool& ok);

private:
    void InitCharSets() override;
    void InitFun() override;
    void InitConst() override;
    void InitOprt() override;

    bool compiled_ = false;
    std::string error_;
};
