// The tooltip of an item named by a template item record: the template's tooltip with the record's own
// existence time.
#pragma once

#include "game/hints/ItemHint.h"

struct TemplateItemRecord;

class TemplateItemHint : public ItemHint {
public:
    TemplateItemHint();
    ~TemplateItemHint() override;

    std::string* ExistTimeLine(std::string* out) override;

    void SetRecord(const TemplateItemRecord* record) { record_ = record; }

private:
    const TemplateItemRecord* record_ = nullptr;
};
