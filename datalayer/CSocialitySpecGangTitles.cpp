// The gang's own post titles: the list (216) and single changes (217).
#include "datalayer/CGangSpec.h"
#include "datalayer/CSocialitySpec.h"
#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

namespace {
constexpr std::int32_t kPostCount = 18;
constexpr std::size_t kTitleBuffer = 512; // the title field of 217
} // namespace

void CSocialitySpec::SetGangTitle(std::int32_t post, const std::string& title) {
    for (GangTitleEntry& entry : gangTitles_)
        if (entry.post == post) {
            entry.title = title;
            return;
        }
    gangTitles_.push_back(GangTitleEntry{post, title});
}

void CSocialitySpec::RegisterGangTitleIntake(datalayer::DataIntake& intake) {
    // [u16 n][n x {u32 post, text title}]: replaces the list; a cut list changes nothing.
    intake.On(msg::kGuildTitleNameList, [this](engine::MessageReader& r) {
        const unsigned n = r.TakeBits(16);
        std::vector<GangTitleEntry> list;
        for (unsigned i = 0; i < n && i < datalayer::PayloadCodec::kMaxListCount; ++i) {
            GangTitleEntry entry;
            entry.post = static_cast<std::int32_t>(r.TakeBits(32));
            entry.title = r.TakeString();
            list.push_back(std::move(entry));
        }
        if (r.Overrun() || n > datalayer::PayloadCodec::kMaxListCount) {
            datalayer::DataLog::Write("message 216: title list too short; ignored");
            return;
        }
        gangTitles_ = std::move(list);
    });
    // [u32 gang id][u32 post][text title, at most 511 bytes]: the own gang's title of a post 0..17.
    intake.On(msg::kNotifyGuildTitleName, [this](engine::MessageReader& r) {
        const std::uint32_t gangId = r.TakeBits(32);
        const auto post = static_cast<std::int32_t>(r.TakeBits(32));
        char title[kTitleBuffer] = {};
        r.TakeText(title, sizeof title);
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 217: payload too short; ignored");
            return;
        }
        const GangRecord* gang = g_pGangSpec ? g_pGangSpec->GetMyGang() : nullptr;
        if (!gang || gang->id != gangId || post < 0 || post >= kPostCount) return;
        SetGangTitle(post, title);
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) { gangTitles_.clear(); });
    intake.On(msg::kGangLeave, [this](engine::MessageReader&) { gangTitles_.clear(); });
}
