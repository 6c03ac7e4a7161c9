/*
 * Tests the formula service: a text such as "X=A:CYR*2" is split into a name and an expression,
 * its attribute marks become variable names, and evaluation reads those from a data source and
 * computes a double. A fake source serves a player record, item containers and formula texts that
 * tests may change between evaluations. Table tests fix the parsing, the arithmetic and the result
 * of refused texts, and a counting text and output measure the work of stripping marks. The last
 * test builds random expression trees, writes them as formula text and compares the formula's
 * value with a direct evaluation of the tree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "services/formula/Formula.h"
#include "services/formula/FormulaCache.h"
#include "services/formula/FormulaDataSource.h"
#include "services/formula/StripAttributeMarks.h"

namespace {

// Serves data held in its own members and registers itself as the source for as long as it lives,
// so just one may exist at a time. Null answers mean missing data, and returned pointers lead into
// its members.
class FakeFormulaData : public FormulaDataSource {
public:
    FakeFormulaData() { Install(this); }
    ~FakeFormulaData() override { Install(nullptr); }

    const PlayerRecord* GetLocalPlayerRecord() override { return hasPlayer ? &player : nullptr; }
    const std::vector<ItemInstanceRecord>* GetContainer(int container) override {
        if (!hasItems) return nullptr;
        auto it = containers.find(container);
        return it == containers.end() ? &empty : &it->second;
    }
    const ItemTemplate* GetItemTemplate(std::int32_t id) override {
        auto it = items.find(id);
        return it == items.end() ? nullptr : &it->second;
    }
    const FormulaTemplate* GetFormulaTemplate(std::int32_t id) override {
        auto it = formulas.find(id);
        return it == formulas.end() ? nullptr : &it->second;
    }

    void AddItemTemplate(std::int32_t id, std::int32_t kind) {
        items[id].id = id;
        items[id].kind = kind;
    }
    void AddItem(int container, std::int32_t templateId, std::int32_t count) {
        ItemInstanceRecord r;
        r.templateId = templateId;
        r.count = count;
        containers[container].push_back(r);
    }
    void SetFormula(std::int32_t id, const std::string& text) {
        formulas[id].id = id;
        formulas[id].text = text;
    }

    bool hasPlayer = true;
    bool hasItems = true;
    PlayerRecord player;
    std::map<int, std::vector<ItemInstanceRecord>> containers;
    std::vector<ItemInstanceRecord> empty;
    std::map<std::int32_t, ItemTemplate> items;
    std::map<std::int32_t, FormulaTemplate> formulas;
};

// A player whose attribute n holds 1000 + n, with a few chosen values.
class Formulas : public ::testing::Test {
protected:
    void SetUp() override {
        // A value gives away the attribute it came from: CHP reading 1038 was taken from attribute
        // 38.
        for (int n = 0; n < PlayerRecord::kAttrCount; ++n) data.player.SetAttr(n, 1000 + n);
        data.player.SetAttr(34, 12); // level
        data.player.SetAttr(37, -5); // sin, signed
        // Attribute 290 carries a float's bit pattern in an integer. A:CAS has to turn the bits
        // back into 1.25; converting the integer as a number would give a huge value.
        float speed = 1.25f;
        std::int32_t bits;
        std::memcpy(&bits, &speed, sizeof bits);
        data.player.SetAttr(290, bits);
        data.AddItemTemplate(500, 36); // tickets
        data.AddItemTemplate(501, 2);
        // A:CBT adds the counts of kind 36 in container 2: 3 + 2 = 5. The -4 is skipped, not
        // subtracted, and the 50 in container 1 does not count.
        data.AddItem(2, 500, 3);
        data.AddItem(2, 0, 0);    // an empty slot
        data.AddItem(2, 501, 7);  // not a ticket
        data.AddItem(2, 500, -4); // negative counts are skipped
        data.AddItem(2, 500, 2);
        data.AddItem(1, 500, 50); // another container
    }
    FakeFormulaData data;
};

TEST_F(Formulas, EveryVariableReadsItsAttribute) {
    struct Case {
        const char* name;
        double expected;
    };
    // CNONE is not a known name, yet the formula builds with status ok and the name reads as 0.
    const Case cases[] = {
        {"CYR", 12},    {"CHP", 1038},  {"CMP", 1039},  {"CNB", 1041},  {"CHL", 1297}, {"CXH", 1279},
        {"CPAN", 1284}, {"CPAX", 1285}, {"CMAN", 1286}, {"CMAX", 1287}, {"CPD", 1288}, {"CMD", 1289},
        {"CPL", 1299},  {"CML", 1300},  {"CHG", 1281},  {"CMG", 1282},  {"CSG", 1283}, {"CSN", -5},
        {"CAS", 1.25},  {"CMS", 1311},  {"CCQL", 1115}, {"CBT", 5},     {"CNONE", 0},
    };
    for (const Case& c : cases) {
        Formula f(std::string("X=A:") + c.name);
        ASSERT_EQ(f.Status(), Formula::kStatusOk);
        EXPECT_DOUBLE_EQ(f.Evaluate(), c.expected) << c.name;
    }
}

TEST_F(Formulas, BuildingAndEvaluating) {
    struct Case {
        const char* text;
        int status;
        std::vector<std::string> variables;
        const char* expression;
        double value;
    };
    // The status covers the split at the equals sign alone: 2 for a missing sign, name or
    // expression. Text the parser refuses keeps status 0 and evaluates to 0. Variables come out
    // sorted and without repeats. As worked values, 12 * 2 + 12 = 36 and max(12, 20) * 1.25 = 25.
    // With the name missing, the expression keeps its mark as A:CYR.
    const Case cases[] = {
        {"X=A:CYR*2+A:CYR", 0, {"ACYR"}, "ACYR*2+ACYR", 36},
        {"X=A:CHP+A:CBT", 0, {"ACBT", "ACHP"}, "ACHP+ACBT", 1043},
        {"Reward=max(A:CYR,20)*A:CAS", 0, {"ACAS", "ACYR"}, "max(ACYR,20)*ACAS", 25},
        {"X=10/4", 0, {}, "10/4", 2.5},
        {"X=A:cyr+1", 0, {"A"}, "Acyr+1", 0},  // refused by the parser: 0
        {"X=A:CYR+", 0, {"ACYR"}, "ACYR+", 0}, // refused by the parser: 0
        {"X=A:CYR>1?2:3", 0, {"ACYR"}, "ACYR>1?2:3", 0},
        {"X=max(A:CYR,1,2)", 0, {"ACYR"}, "max(ACYR,1,2)", 0},
        {"NoEquals", 2, {}, "", 0},
        {"=A:CYR", 2, {}, "A:CYR", 0},
        {"X=", 2, {}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Formula f(c.text);
        EXPECT_EQ(f.Status(), c.status);
        EXPECT_EQ(f.FullText(), c.text);
        EXPECT_EQ(f.VariableNames(), c.variables);
        EXPECT_EQ(f.Expression(), c.expression);
        EXPECT_DOUBLE_EQ(f.Evaluate(), c.value);
    }

    Formula two("X=A:CHP+A:CBT");
    two.Evaluate();
    EXPECT_EQ(two.VariableList(), "ACBT,ACHP");
    EXPECT_EQ(two.Name(), "X");
    // The value array has a fixed size, and slots follow the sorted names, not the order in the
    // text: ACHP comes first in the formula but lands in slot 1.
    ASSERT_EQ(two.Values().size(), Formula::kValueSlots);
    EXPECT_EQ(two.Values()[0], 5);    // ACBT in slot 0
    EXPECT_EQ(two.Values()[1], 1038); // ACHP in slot 1
}

TEST_F(Formulas, MissingDataReadsZero) {
    Formula f("X=A:CYR+A:CBT*100");
    data.hasPlayer = false;
    // Without a player A:CYR is 0, so 0 + 5 * 100 remains.
    EXPECT_DOUBLE_EQ(f.Evaluate(), 500); // the items still count
    data.hasItems = false;
    EXPECT_DOUBLE_EQ(f.Evaluate(), 0);
    data.hasPlayer = true;
    data.player.SetAttr(34, 40);
    EXPECT_DOUBLE_EQ(f.Evaluate(), 40); // values are read again on every evaluation
}

TEST_F(Formulas, AttributeMarksLoseTheirColonsLeftToRight) {
    // Each mark names "A" + the capitals after it; a name may hold a mark of its own ("A:BA:C"), and a
    // colon dropped leaves the "A" before the next character, which can be a colon again ("A::X").
    std::string many = "X=";
    std::string manyStripped;
    for (int i = 0; i < 2000; ++i) {
        many += i ? "+A:CYR" : "A:CYR";
        manyStripped += i ? "+ACYR" : "ACYR";
    }
    // In A:BA:C the first mark takes the capitals up to the second colon, giving ABA, and the A in
    // front of that colon starts the next mark, AC. In A::X the first mark has no capitals after
    // it and is named A; once its colon is gone the same A meets the second colon and gives AX.
    // B:CYR and the colon before 2 stay, as no A stands in front of them.
    const struct {
        std::string text;
        std::string expression;
        std::vector<std::string> variables;
    } cases[] = {
        {"X=A:CHP", "ACHP", {"ACHP"}},
        {"X=A:BA:C", "ABAC", {"ABA", "AC"}},
        {"X=A:A:HP", "AAHP", {"AA", "AHP"}},
        {"X=AA:HP", "AAHP", {"AHP"}},
        {"X=A::X", "AX", {"A", "AX"}},
        {"X=1+A:", "1+A", {"A"}},
        {"X=B:CYR+A:CYR:2", "B:CYR+ACYR:2", {"ACYR"}},
        {"X=a:CYR", "a:CYR", {}},
        {many, manyStripped, {"ACYR"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        Formula f(c.text);
        EXPECT_EQ(f.Expression(), c.expression);
        EXPECT_EQ(f.VariableNames(), c.variables);
    }
}

// A text that counts every character read from it, and an output that counts every character written.
struct CountedText {
    const std::string& text;
    mutable std::size_t reads = 0;
    std::size_t size() const { return text.size(); }
    char operator[](std::size_t i) const {
        ++reads;
        return text[i];
    }
};
struct CountedOut {
    std::string text;
    std::size_t writes = 0;
    void push_back(char c) {
        ++writes;
        text.push_back(c);
    }
};

TEST_F(Formulas, AttributeMarksAreStrippedInOnePassOverTheText) {
    // The work of the strip, counted in the characters it reads and writes, grows with the text, not with
    // its square: 20,000 marks cost about ten times as much as 2,000.
    const auto build = [](int terms, const char* term) {
        std::string text;
        for (int i = 0; i < terms; ++i) text += (i ? "+" : "") + std::string(term);
        return text;
    };
    // The cost of one strip is reads plus writes, which does not depend on the machine's speed as
    // a timing would.
    const auto work = [](const std::string& text, std::string* stripped = nullptr) {
        CountedText in{text};
        CountedOut out;
        std::vector<std::string> names;
        StripAttributeMarks(in, out, names);
        if (stripped) *stripped = out.text;
        return in.reads + out.writes;
    };
    std::string stripped;
    const std::string small = build(2000, "A:CYR"), large = build(20000, "A:CYR");
    const std::size_t smallWork = work(small), largeWork = work(large, &stripped);
    EXPECT_EQ(stripped, build(20000, "ACYR"));
    EXPECT_GE(largeWork, large.size()) << "every character is read";
    // Ten times the marks should cost ten times the work, with 11 leaving some slack; a strip that
    // shifted the remaining text at each mark would cost about a hundred times as much.
    EXPECT_LE(largeWork, 11 * smallWork);
    EXPECT_LE(largeWork, 4 * large.size());
    // A text of nothing but marks ("A:A:A:...") is the worst case for a strip that moves the rest of the text.
    std::string marks;
    for (int i = 0; i < 20000; ++i) marks += "A:";
    // The first 4000 characters are 2000 marks, a tenth of the long text, so the same factor of 11
    // applies.
    std::string shortMarks(marks, 0, 4000);
    EXPECT_LE(work(marks), 11 * work(shortMarks));
    EXPECT_LE(work(marks), 4 * marks.size());

    // The formula strips its expression with it.
    const Formula formula("X=" + large);
    EXPECT_EQ(formula.VariableNames(), std::vector<std::string>{"ACYR"});
    EXPECT_EQ(formula.Expression(), build(20000, "ACYR"));
    const Formula two("X=A:CYR*2+A:CML");
    EXPECT_EQ(two.VariableNames(), (std::vector<std::string>{"ACML", "ACYR"}));
    EXPECT_EQ(two.Expression(), "ACYR*2+ACML");
}

TEST_F(Formulas, CacheBuildsOnceAndRetriesUnusableTexts) {
    FormulaCache cache;
    data.SetFormula(1, "Price=A:CYR*10");
    data.SetFormula(2, "NoEquals");
    data.SetFormula(3, "");

    Formula* price = cache.GetFormula(1);
    ASSERT_NE(price, nullptr);
    EXPECT_DOUBLE_EQ(price->Evaluate(), 120);
    data.SetFormula(1, "Price=A:CYR*20");
    EXPECT_EQ(cache.GetFormula(1), price); // kept: the new text is not seen
    EXPECT_DOUBLE_EQ(cache.GetFormula(1)->Evaluate(), 120);

    // Asked twice, since a failed build must not be remembered: a text without an equals sign, an
    // empty text and an unknown id each give null.
    EXPECT_EQ(cache.GetFormula(2), nullptr);
    EXPECT_EQ(cache.GetFormula(2), nullptr);
    EXPECT_EQ(cache.GetFormula(3), nullptr);
    EXPECT_EQ(cache.GetFormula(4), nullptr);
    data.SetFormula(2, "Fixed=7");
    ASSERT_NE(cache.GetFormula(2), nullptr); // nothing was cached for it
    EXPECT_DOUBLE_EQ(cache.GetFormula(2)->Evaluate(), 7);

    FormulaCache_Create();
    FormulaCache* global = FormulaCache::Instance();
    ASSERT_NE(global, nullptr);
    FormulaCache_Create();
    EXPECT_EQ(FormulaCache::Instance(), global);
}

// Texts of the formula dialect and their values, with level (A:CYR) 24 and physical defence (A:CPD) 82490.
TEST_F(Formulas, DialectTable) {
    data.player.SetAttr(34, 24);
    data.player.SetAttr(288, 82490);
    struct Case {
        const char* expression;
        double value;
    };
    // Power binds tighter than the minus in front of it and groups from the right: -2^2 is -(2^2)
    // = -4 and 2^3^2 is 2^9 = 512. Other operators of one level group from the left, so 3<4=1
    // compares (3<4), which is 1, with 1. A number is true from magnitude 0.5 up, hence
    // if(0.4,1,2) takes 2 and if(-0.5,1,2) takes 1. Comparisons allow 1e-12, so 1 equals 1+1e-13
    // but not 1+1e-11. With the values above, 5 - 24 - 82490 = -82509.
    const Case cases[] = {
        // Sums whose second operand is negated (an earlier evaluator got these wrong).
        {"5-A:CYR+-A:CPD", -82509},
        {"5-A:CYR+(0-A:CPD)", -82509},
        {"5-A:CYR+(-A:CPD)", -82509},
        {"5+(-A:CYR)+-A:CPD", -82509},
        {"(5-A:CYR)+-A:CPD", -82509},
        {"5-A:CYR-A:CPD", -82509},
        {"38.149-A:CBT+-(A:CPD)", 38.149 - 5 - 82490},
        {"5-A:CYR--A:CPD", 82471},
        // Precedence and associativity.
        {"-2^2", -4},
        {"2^-2", 0.25},
        {"2^3^2", 512},
        {"-A:CYR^2", -576},
        {"(-A:CYR)^2", 576},
        {"A:CYR*-A:CYR^2", -24.0 * 576},
        {"8/4/2", 1},
        {"5-3-1", 1},
        {"2*3%4", 2},
        {"-7%3", -1},
        {"1+2*3=7&2<3|0", 1},
        {"3<4=1", 1},
        // Truth, comparisons and rounding as the dialect has them.
        {"!0.4", 1},
        {"!0.6", 0},
        {"!-1", 0},
        {"--2", 2},
        {"-!0", -1},
        {"!!0.7", 1},
        {"- ! - 3", -0.0},
        {"0.5&-0.5", 1},
        {"0.49|0", 0},
        {"1=1+1e-13", 1},
        {"1<1+1e-13", 0},
        {"1!=1+1e-11", 1},
        {"int(2.5)", 3},
        {"int(-2.5)", -3},
        {"trunc(-2.7)", -2},
        {"floor(-1.1)", -2},
        {"ceil(1.1)", 2},
        {"if(0.4,1,2)", 2},
        {"if(-0.5,1,2)", 1},
        {"if(A:CYR>20,if(A:CYR>30,3,2),1)", 2},
        {"min(A:CYR,A:CPD)+max(1,2)", 26},
        {"abs(-3)+pow(2,10)+sqrt(16)+log(exp(2))", 3 + 1024 + 4 + 2},
        {"0x10+1e2+.5", 116.5},
        {"atan2(1,1)*4-4*atan(1)", 0},
        // Evaluation errors give 0, except in the branch "if" does not take.
        {"1/0", 0},
        {"A:CYR%0", 0},
        {"sqrt(-1)+5", 0},
        {"log(0)", 0},
        {"asin(2)", 0},
        {"(-8)^0.5", 0},
        {"0^-1", 0},
        {"2^1024", 0},
        {"if(1,3,1/0)", 3},
        {"if(0,1/0,4)", 4},
        // Refused: 0.
        {"1?2:3", 0},
        {"1,2", 0},
        {"if(1,2)", 0},
        {"if(1,2,3,4)", 0},
        {"max(1,2,3)", 0},
        {"2+-+-2", 0},
        {"pi", 0},
        {"_truth(1)", 0},
        {"(1", 0},
        {"1)", 0},
        {"\"a\"", 0},
        {"1.5e", 0},
        {"A:CYR A:CPD", 0},
    };
    for (const Case& c : cases) {
        Formula f(std::string("X=") + c.expression);
        // The parse error in the message tells refused text from text that evaluated to 0. The
        // comparison takes -0.0 and 0 as equal.
        EXPECT_DOUBLE_EQ(f.Evaluate(), c.value) << c.expression << " " << f.ParseError();
    }
}

// Generated expressions over the formula variables, evaluated by the formula and by the tree they were
// written from; both must agree.
class ExpressionTree {
public:
    enum Kind { Constant, Variable, Binary, Prefix, Call };
    struct Node {
        Kind kind;
        double value = 0;
        std::string text; // constant as written, variable name, operator or function name
        std::vector<std::unique_ptr<Node>> args;
    };

    // One seed fixes the whole sequence of choices, so a seed named in a failure message brings
    // the same tree back.
    explicit ExpressionTree(std::uint32_t seed) : rng_(seed) {}

    std::unique_ptr<Node> Make(int depth) {
        auto node = std::make_unique<Node>();
        // At depth 0 only the leaves 0 and 1 can be picked, which ends the recursion. Above that,
        // of ten picks one is a constant, one a variable, five are operators with two operands,
        // one is a prefix and two are calls.
        const int pick = depth <= 0 ? Int(0, 1) : Int(0, 9);
        if (pick == 0) {
            static const char* const kConstants[] = {"0",   "1",      "2",   "3",     "5",   "10",
                                                     "0.5", "38.149", "100", "82490", "1e3", "0.25"};
            node->kind = Constant;
            node->text = kConstants[Int(0, std::size(kConstants) - 1)];
            node->value = std::stod(node->text);
        } else if (pick == 1) {
            // Names must match the keys of the map given to Eval, whose at() throws for an unknown
            // one.
            static const char* const kNames[] = {"CYR",  "CHP",  "CMP", "CNB", "CHL",  "CXH", "CPAN", "CPAX",
                                                 "CMAN", "CMAX", "CPD", "CMD", "CPL",  "CML", "CHG",  "CMG",
                                                 "CSG",  "CSN",  "CAS", "CMS", "CCQL", "CBT"};
            node->kind = Variable;
            node->text = kNames[Int(0, std::size(kNames) - 1)];
        } else if (pick <= 6) {
            static const char* const kOps[] = {
                "+", "-", "*", "/", "%", "^", "=", "!=", "<", "<=", ">", ">=", "&", "|", "+", "-", "*", "+", "-"};
            node->kind = Binary;
            node->text = kOps[Int(0, std::size(kOps) - 1)];
            node->args.push_back(Make(depth - 1));
            node->args.push_back(Make(depth - 1));
        } else if (pick <= 7) {
            node->kind = Prefix;
            node->text = Int(0, 3) == 0 ? "!" : "-";
            node->args.push_back(Make(depth - 1));
        } else {
            struct Function {
                const char* name;
                int arity;
            };
            // The argument count has to be exact, because the dialect refuses a call such as
            // if(1,2). A function added here needs its own line in Eval, where an unknown name
            // falls through to atan.
            static const Function kFunctions[] = {{"if", 3},    {"min", 2},  {"max", 2},   {"abs", 1}, {"int", 1},
                                                  {"floor", 1}, {"ceil", 1}, {"trunc", 1}, {"pow", 2}, {"sqrt", 1},
                                                  {"exp", 1},   {"log", 1},  {"sin", 1},   {"cos", 1}, {"atan", 1}};
            const Function& f = kFunctions[Int(0, std::size(kFunctions) - 1)];
            node->kind = Call;
            node->text = f.name;
            for (int i = 0; i < f.arity; ++i) node->args.push_back(Make(depth - 1));
        }
        return node;
    }

    // Written with the brackets precedence asks for, now and then more, and spaces here and there.
    std::string Write(const Node& n) {
        switch (n.kind) {
            case Constant:
                return n.text;
            case Variable:
                return "A:" + n.text;
            case Prefix:
                // Passing 6 - 1 lets a nested prefix, a power, a leaf or a call stand bare, while
                // a product gets brackets: -a^b but -(a*b).
                return n.text + Operand(*n.args[0], Precedence(n) - 1, false);
            case Binary: {
                const int p = Precedence(n);
                // The side on which the operator groups accepts its own level without brackets. So
                // (a-b)-c becomes a-b-c and a-(b-c) keeps its brackets; for the power it is the
                // other way round.
                const bool right = n.text == "^";
                return Operand(*n.args[0], right ? p : p - 1, false) + Space() + n.text + Space() +
                       Operand(*n.args[1], right ? p - 1 : p, true);
            }
            case Call: {
                std::string out = n.text + "(";
                for (std::size_t i = 0; i < n.args.size(); ++i) out += (i ? "," : "") + Space() + Write(*n.args[i]);
                return out + ")";
            }
        }
        return std::string();
    }

    // The dialect's semantics, computed directly; error marks a division by zero or a domain error.
    double Eval(const Node& n, const std::map<std::string, double>& vars, bool& error) {
        auto truth = [](double x) { return std::fabs(x) >= 0.5; };
        switch (n.kind) {
            case Constant:
                return n.value;
            case Variable:
                return vars.at(n.text);
            case Prefix: {
                const double x = Eval(*n.args[0], vars, error);
                return n.text == "-" ? -x : !truth(x);
            }
            case Binary: {
                // Both operands are computed before the operator is looked at, so & and | do not
                // cut short: a division by zero on the right counts as an error even when the left
                // side decides.
                const double a = Eval(*n.args[0], vars, error);
                const double b = Eval(*n.args[1], vars, error);
                const std::string& op = n.text;
                if (op == "+") return a + b;
                if (op == "-") return a - b;
                if (op == "*") return a * b;
                if (op == "/") return b == 0 ? Fail(error) : a / b;
                if (op == "%") return b == 0 ? Fail(error) : std::fmod(a, b);
                if (op == "^") return PowOf(a, b, error);
                if (op == "=") return std::fabs(a - b) <= 1e-12;
                if (op == "!=") return !(std::fabs(a - b) <= 1e-12);
                if (op == "<") return a < b - 1e-12;
                if (op == "<=") return a <= b + 1e-12;
                if (op == ">") return a > b + 1e-12;
                if (op == ">=") return a >= b - 1e-12;
                if (op == "&") return truth(a) && truth(b);
                return truth(a) || truth(b);
            }
            case Call: {
                const std::string& f = n.text;
                // Just the chosen branch is evaluated, so if(1,3,1/0) gives 3 with error still
                // unset.
                if (f == "if")
                    return truth(Eval(*n.args[0], vars, error)) ? Eval(*n.args[1], vars, error)
                                                                : Eval(*n.args[2], vars, error);
                const double a = Eval(*n.args[0], vars, error);
                const double b = n.args.size() > 1 ? Eval(*n.args[1], vars, error) : 0;
                if (f == "min") return a < b ? a : b;
                if (f == "max") return a > b ? a : b;
                if (f == "abs") return std::fabs(a);
                if (f == "int") return std::round(a);
                if (f == "floor") return std::floor(a);
                if (f == "ceil") return std::ceil(a);
                if (f == "trunc") return std::trunc(a);
                if (f == "pow") return PowOf(a, b, error);
                if (f == "sqrt") return a < 0 ? Fail(error) : std::sqrt(a);
                if (f == "exp") return std::exp(a);
                if (f == "log") return a <= 0 ? Fail(error) : std::log(a);
                if (f == "sin") return std::sin(a);
                if (f == "cos") return std::cos(a);
                return std::atan(a);
            }
        }
        return 0;
    }

    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

private:
    // The 0 merely lets the outer operations go on; 5 + 1/0 would come out as 5 here. The error
    // flag decides, and it stays set until the caller clears it.
    static double Fail(bool& error) {
        error = true;
        return 0;
    }
    static double PowOf(double a, double b, bool& error) {
        // Zero to a negative power and a negative base with a fractional exponent, such as
        // (-8)^0.5, are errors. Overflow, as in 2^1024, is not marked here: it gives infinity,
        // which the test turns into 0.
        if ((a == 0 && b < 0) || (a < 0 && b != std::trunc(b))) return Fail(error);
        return std::pow(a, b);
    }
    // Higher numbers bind tighter. A prefix at 6 lies between * at 5 and ^ at 7, which makes -2^2
    // a negated power; 3 is for comparisons, and 9 keeps leaves and calls free of needed brackets.
    static int Precedence(const Node& n) {
        if (n.kind == Prefix) return 6;
        if (n.kind != Binary) return 9;
        const std::string& op = n.text;
        if (op == "|") return 1;
        if (op == "&") return 2;
        if (op == "+" || op == "-") return 4;
        if (op == "*" || op == "/" || op == "%") return 5;
        if (op == "^") return 7;
        return 3;
    }
    // An operand written bare when it binds tighter than `above`; a negated or inverted right operand
    // stays bare as well ("a+-b", "2^-x"), as the dialect reads it.
    std::string Operand(const Node& n, int above, bool rightSide) {
        const bool bare = Precedence(n) > above || (rightSide && n.kind == Prefix);
        // About one bare operand in ten gets brackets it does not need, so that redundant ones are
        // parsed too.
        if (bare && Int(0, 9) != 0) return Write(n);
        return "(" + Write(n) + ")";
    }
    std::string Space() { return Int(0, 5) == 0 ? " " : ""; }

    // Make, Write and the test's own draws share this generator, so an extra draw anywhere changes
    // what follows, and writing a tree twice can give two different texts.
    std::mt19937 rng_;
};

TEST_F(Formulas, GeneratedExpressionsAgreeWithADirectEvaluation) {
    int checked = 0;
    int nonzero = 0;
    for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
        ExpressionTree gen(seed);
        // Attribute values of every size and sign.
        for (int n = 0; n < PlayerRecord::kAttrCount; ++n) {
            static const int kValues[] = {0, 1, 2, -1, 24, 82490, -82490, 7, 100, 1000000, -3, 5};
            // The upper bound 11 must stay in step with the 12 entries of kValues. About one
            // attribute in four gets one of them, the rest a number from -50 to 200.
            data.player.SetAttr(n, gen.Int(0, 3) == 0 ? kValues[gen.Int(0, 11)] : gen.Int(-50, 200));
        }
        // The tree gets its variables from the formula class itself, so this test compares parsing
        // and arithmetic; the mapping of names to attributes is checked by the table test above.
        std::map<std::string, double> vars;
        for (const char* name : {"CYR", "CHP", "CMP", "CNB", "CHL", "CXH", "CPAN", "CPAX", "CMAN", "CMAX", "CPD",
                                 "CMD", "CPL", "CML", "CHG", "CMG", "CSG", "CSN",  "CAS",  "CMS",  "CCQL", "CBT"})
            vars[name] = Formula::VariableValue(name);

        const auto tree = gen.Make(gen.Int(1, 5));
        const std::string expression = gen.Write(*tree);
        bool error = false;
        double expected = gen.Eval(*tree, vars, error);
        // Formulas answer 0 for errors and for results that are not finite, so the direct value
        // has to be brought into line.
        if (error || !std::isfinite(expected)) expected = 0;

        Formula f("X=" + expression);
        // Checked on its own because a refused text evaluates to 0 and would pass unnoticed
        // wherever 0 is expected.
        ASSERT_TRUE(f.Compiled()) << expression << ": " << f.ParseError();
        const double value = f.Evaluate();
        // Relative for large values and absolute below 1: an expected 82490 allows about 8.2e-8,
        // an expected 0.001 allows 1e-12.
        const double tolerance = 1e-12 * std::max(1.0, std::fabs(expected));
        EXPECT_NEAR(value, expected, tolerance) << "seed " << seed << ": " << expression;
        ++checked;
        if (expected != 0) ++nonzero;
    }
    EXPECT_EQ(checked, 3000);
    EXPECT_GT(nonzero, 1500); // most expressions give a real value, not an error's 0
}

} // namespace
