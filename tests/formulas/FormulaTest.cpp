#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "services/formula/FormulaCache.h"
#include "services/formula/FormulaDataSource.h"

namespace {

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
        for (int n = 0; n < PlayerRecord::kAttrCount; ++n) data.player.SetAttr(n, 1000 + n);
        data.player.SetAttr(34, 12); // level
        data.player.SetAttr(37, -5); // sin, signed
        float speed = 1.25f;
        std::int32_t bits;
        std::memcpy(&bits, &speed, sizeof bits);
        data.player.SetAttr(290, bits);
        data.AddItemTemplate(500, 36); // tickets
        data.AddItemTemplate(501, 2);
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
    const Case cases[] = {
        {"X=A:CYR*2+A:CYR", 0, {"ACYR"}, "ACYR*2+ACYR", 36},
        {"X=A:CHP+A:CBT", 0, {"ACBT", "ACHP"}, "ACHP+ACBT", 1043},
        {"Reward=max(A:CYR,20)*A:CAS", 0, {"ACAS", "ACYR"}, "max(ACYR,20)*ACAS", 25},
        {"X=10/4", 0, {}, "10/4", 2.5},
        {"X=A:cyr+1", 0, {"A"}, "Acyr+1", 0},  // refused by the parser: 0
        {"X=A:CYR+", 0, {"ACYR"}, "ACYR+", 0}, // refused by the parser: 0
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
    ASSERT_EQ(two.Values().size(), Formula::kValueSlots);
    EXPECT_EQ(two.Values()[0], 5);    // ACBT in slot 0
    EXPECT_EQ(two.Values()[1], 1038); // ACHP in slot 1
}

TEST_F(Formulas, MissingDataReadsZero) {
    Formula f("X=A:CYR+A:CBT*100");
    data.hasPlayer = false;
    EXPECT_DOUBLE_EQ(f.Evaluate(), 500); // the items still count
    data.hasItems = false;
    EXPECT_DOUBLE_EQ(f.Evaluate(), 0);
    data.hasPlayer = true;
    data.player.SetAttr(34, 40);
    EXPECT_DOUBLE_EQ(f.Evaluate(), 40); // values are read again on every evaluation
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

} // namespace
