// Mail boxes, the opened mail and the web call-back address.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "datalayer/MailDetailRecord.h"
#include "datalayer/MailRecord.h"

namespace datalayer {
class DataIntake;
}
namespace engine {
class MessageReader;
}

class CDAOMail {
public:
    enum Box : int { kPlayerBox = 0, kSystemBox = 1 };
    static constexpr std::size_t kMaxKeyBytes = 127;

    bool HasNewMail() const { return newMail_; }
    // The box's mails in arrival order; the records stay owned here.
    void GetMailList(std::vector<MailRecord*>& out, int box) const;
    int GetMailCount() const { return static_cast<int>(Count(kPlayerBox)); }
    int GetSystemMailCount() const { return static_cast<int>(Count(kSystemBox)); }
    // The mail with that key, in either box, or null.
    MailRecord* FindMail(const std::string& key) const;
    // The detail of the mail whose detail arrived last, or null.
    const MailDetailRecord* GetCurrentMail() const { return detail_.get(); }
    // The address and id named by the last call-back notice. Engine thread only: callers copy them before
    // handing them to a worker.
    void GetCallUrl(std::string& out) const { out = callUrl_; }
    std::uint32_t GetCallUrlId() const { return callUrlId_; }

    void RegisterIntake(datalayer::DataIntake& intake);

    // {text key, text sender, text title, u32 box, i32 sender kind, i32 state, i32 flags, u32 seconds left}
    static bool ReadMail(engine::MessageReader& r, MailRecord& out);
    // The head of an operation answer: [u32 operation][u32 result][text key, cut to kMaxKeyBytes]; false when
    // the message is too short.
    static bool ReadOperation(engine::MessageReader& r, std::uint32_t& op, std::uint32_t& result, std::string& key);

private:
    std::size_t Count(int box) const;
    void Add(std::unique_ptr<MailRecord> mail);
    void Remove(const std::string& key);
    void ApplyOperation(std::uint32_t op, std::uint32_t result, const std::string& key);
    void Clear();

    std::deque<std::unique_ptr<MailRecord>> mails_; // both boxes, arrival order
    std::unique_ptr<MailDetailRecord> detail_;
    std::string callUrl_;
    std::uint32_t callUrlId_ = 0;
    bool newMail_ = false;
};
