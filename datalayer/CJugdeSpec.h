// The current appraisal: the item appraised and its candidate results, from the server's appraisal list.
#pragma once

#include <vector>

#include "datalayer/AppraisalItemRecord.h"

namespace datalayer {
class DataIntake;
}

class CJugdeSpec {
public:
    const std::vector<AppraisalItemRecord>& GetJudgeState() const { return records_; }
    void Clear() { records_.clear(); }

    void RegisterIntake(datalayer::DataIntake& intake);

private:
    std::vector<AppraisalItemRecord> records_;
};
