/*
 * Takes a text of the form name=expression, compiles the expression once and evaluates it on the
 * game data of the moment. The constructor strips the marks, collects the variable names and hands
 * the parser the address of values_. Evaluate then refills those slots and runs the parser. Slot i
 * belongs to variableNames_[i], so neither order nor storage may change after Compile.
 */
#include "services/formula/Formula.h"

#include <algorithm>

#include "services/formula/FormulaDataSource.h"
#include "services/formula/FormulaParser.h"
#include "services/formula/StripAttributeMarks.h"

namespace {

enum class VariableKind { Int, Float, Tickets };

// The kind decides how the value is read: Int through Attr, Float through AttrF, while Tickets
// counts items and ignores the attribute number.
struct Variable {
    const char* name;
    int attribute;
    VariableKind kind;
};

// The variables a formula may name, each read from the local player's attributes.
const Variable kVariables[] = {
    {"CYR", 34, VariableKind::Int},    {"CHP", 38, VariableKind::Int},   {"CMP", 39, VariableKind::Int},
    {"CNB", 41, VariableKind::Int},    {"CHL", 297, VariableKind::Int},  {"CXH", 279, VariableKind::Int},
    {"CPAN", 284, VariableKind::Int},  {"CPAX", 285, VariableKind::Int}, {"CMAN", 286, VariableKind::Int},
    {"CMAX", 287, VariableKind::Int},  {"CPD", 288, VariableKind::Int},  {"CMD", 289, VariableKind::Int},
    {"CPL", 299, VariableKind::Int},   {"CML", 300, VariableKind::Int},  {"CHG", 281, VariableKind::Int},
    {"CMG", 282, VariableKind::Int},   {"CSG", 283, VariableKind::Int},  {"CSN", 37, VariableKind::Int},
    {"CAS", 290, VariableKind::Float}, {"CMS", 311, VariableKind::Int},  {"CCQL", 115, VariableKind::Int},
    {"CBT", 0, VariableKind::Tickets},
};

constexpr int kTicketContainer = 2;
constexpr int kTicketKind = 36;

// The counts of the ticket items of container 2 (counts of 0 or less are skipped).
double TicketCount(FormulaDataSource& data) {
    const std::vector<ItemInstanceRecord>* items = data.GetContainer(kTicketContainer);
    if (!items) return 0.0;
    double sum = 0.0;
    for (const ItemInstanceRecord& item : *items) {
        if (item.count <= 0) continue;
        const ItemTemplate* t = data.GetItemTemplate(item.templateId);
        // Stacks of 5, 0 and 3 matching items give 8. An item without a template adds nothing.
        if (t && t->kind == kTicketKind) sum += item.count;
    }
    return sum;
}

} // namespace

Formula::Formula(const std::string& text)
    : fullText_(text), values_(kValueSlots, 0.0), parser_(std::make_unique<FormulaParser>()) {
    // The split is at the first equals sign, so "A=B=C" has the name "A" and the expression "B=C".
    std::size_t eq = text.find('=');
    if (eq == std::string::npos) {
        status_ = kStatusUnusable;
        return;
    }
    name_ = text.substr(0, eq);
    expression_ = text.substr(eq + 1);
    if (name_.empty() || expression_.empty()) {
        status_ = kStatusUnusable;
        return;
    }
    std::string stripped;
    stripped.reserve(expression_.size());
    StripAttributeMarks(expression_, stripped, variableNames_);
    expression_.swap(stripped);
    // Sorting brings equal names together, because unique removes only neighbours; a name used
    // twice then shares one slot.
    std::sort(variableNames_.begin(), variableNames_.end());
    variableNames_.erase(std::unique(variableNames_.begin(), variableNames_.end()), variableNames_.end());
    for (std::size_t i = 0; i < variableNames_.size(); ++i) {
        if (i) variableList_ += ',';
        variableList_ += variableNames_[i];
    }
    // Growing may move the storage, so it has to happen before Compile receives the pointer.
    if (variableNames_.size() > values_.size()) values_.resize(variableNames_.size(), 0.0);
    parser_->Compile(expression_, variableNames_, values_.data());
}

// Defined here because unique_ptr needs the complete FormulaParser type to delete it.
Formula::~Formula() = default;

bool Formula::Compiled() const {
    return parser_->Compiled();
}

const std::string& Formula::ParseError() const {
    return parser_->Error();
}

double Formula::VariableValue(const std::string& name) {
    FormulaDataSource& data = FormulaDataSource::Current();
    for (const Variable& v : kVariables) {
        if (name != v.name) continue;
        if (v.kind == VariableKind::Tickets) return TicketCount(data);
        const PlayerRecord* player = data.GetLocalPlayerRecord();
        if (!player) return 0.0;
        if (v.kind == VariableKind::Float) return player->AttrF(v.attribute);
        return static_cast<double>(player->Attr(v.attribute));
    }
    // An unknown name reads as 0, just as a missing player does.
    return 0.0;
}

double Formula::Evaluate() {
    std::fill(values_.begin(), values_.end(), 0.0);
    // The first character of each collected name is dropped, since the table lists names without
    // it. Values are fetched anew on every call, so a result follows the player's current
    // attributes.
    for (std::size_t i = 0; i < variableNames_.size(); ++i) values_[i] = VariableValue(variableNames_[i].substr(1));
    if (status_ != kStatusOk || !Compiled()) return 0.0;
    return parser_->Evaluate();
}
