// A numeric formula of the game data, "name=expression", whose expression may name attributes of the
// local player as "A:" followed by a variable in capitals (A:CYR is the level). The expression is
// compiled once (FormulaParser tells the dialect) and evaluated with the current attribute values.
#pragma once

#include <memory>
#include <string>
#include <vector>

class FormulaParser;

class Formula {
public:
    static constexpr int kStatusOk = 0;
    static constexpr int kStatusUnusable = 2; // no "=" or an empty side
    static constexpr std::size_t kValueSlots = 50;

    explicit Formula(const std::string& text);
    ~Formula();
    Formula(const Formula&) = delete;
    Formula& operator=(const Formula&) = delete;

    // Refreshes the variables from the local player's record and evaluates. A formula whose expression
    // the parser refused evaluates to 0, as does an evaluation that divides by zero, leaves a function's
    // domain or ends in a number that is not finite.
    double Evaluate();

    int Status() const { return status_; }
    const std::string& Name() const { return name_; }
    const std::string& Expression() const { return expression_; }
    const std::string& FullText() const { return fullText_; }
    const std::string& VariableList() const { return variableList_; }
    const std::vector<std::string>& VariableNames() const { return variableNames_; }
    const std::vector<double>& Values() const { return values_; }
    bool Compiled() const;
    // Why the expression was refused; empty when it compiled.
    const std::string& ParseError() const;

    // The value of one variable of the table ("CYR" ...), 0 for a name not in it or without data.
    static double VariableValue(const std::string& name);

private:
    std::string expression_;
    std::string fullText_;
    std::string name_;
    std::string variableList_;
    std::vector<std::string> variableNames_;
    std::vector<double> values_;
    std::unique_ptr<FormulaParser> parser_;
    int status_ = kStatusOk;
};
