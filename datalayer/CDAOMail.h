// Mail boxes, the opened mail and the web call-back address; for now the new-mail flag.
#pragma once

namespace datalayer {
class DataIntake;
}

class CDAOMail {
public:
    bool HasNewMail() const { return newMail_; }
    void RegisterIntake(datalayer::DataIntake& intake);

private:
    bool newMail_ = false;
};
