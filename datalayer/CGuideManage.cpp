#include "datalayer/CGuideManage.h"

#include "datalayer/DataHost.h"
#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

namespace {
constexpr std::uint32_t kClassToServer = 6;
} // namespace

void CGuideManage::NotifyGuideEvent(int type, int argument, const char* text) {
    lastEvent_.type = type;
    lastEvent_.argument = argument;
    lastEvent_.hasText = text != nullptr;
    lastEvent_.text = text ? text : "";
}

void CGuideManage::TriggerGuide(int code, int value, int extra) {
    lastTrigger_.type = code;
    lastTrigger_.argument = value;
    lastTrigger_.hasText = false;
    lastTrigger_.text.clear();
}

GuideProgressEntry* CGuideManage::FindEntry(std::uint32_t guideId) {
    return const_cast<GuideProgressEntry*>(GetGuideProgress(guideId));
}

void CGuideManage::StoreProgress(const GuideProgressEntry& entry) {
    if (GuideProgressEntry* known = FindEntry(entry.guideId))
        *known = entry;
    else
        progress_.push_back(entry);
}

const GuideProgressEntry* CGuideManage::GetGuideProgress(std::uint32_t guideId) const {
    for (const GuideProgressEntry& e : progress_)
        if (e.guideId == guideId) return &e;
    return nullptr;
}

int CGuideManage::IsGuideFinished(std::uint32_t guideId) const {
    if (history_.Has(guideId)) return 1;
    const GuideProgressEntry* e = GetGuideProgress(guideId);
    return e && e->finished != 0 ? 1 : 0;
}

void CGuideManage::RemoveGuide(std::uint32_t) {
    // The guide book calls this each time it shows a guide. The progress entry stays: only the server
    // ends a guide (354 with "not in progress").
}

void CGuideManage::EraseProgress(std::uint32_t guideId) {
    for (auto it = progress_.begin(); it != progress_.end(); ++it) {
        if (it->guideId == guideId) {
            progress_.erase(it);
            return;
        }
    }
}

void CGuideManage::MarkGuideOperated(std::uint32_t guideId, int operation, int) {
    if (GuideProgressEntry* e = FindEntry(guideId); e && operation == kOperationShown) {
        // A page that reports the shown guide again on every rebuild must not start another round of
        // the server's 354 answer.
        if (e->operated == 1) return;
        e->operated = 1;
    }
    SendTwoWords(msg::kGuideRequestAction, guideId, static_cast<std::uint32_t>(operation));
}

void CGuideManage::OnGuideEvent(std::uint32_t playerId, int choice) {
    quitPlayerId_ = playerId;
    quitChoice_ = choice;
    ++quitQuestions_;
    SendTwoWords(msg::kQuitDialogRequest, playerId, static_cast<std::uint32_t>(choice));
}

void CGuideManage::SendTwoWords(std::uint32_t messageId, std::uint32_t first, std::uint32_t second) {
    datalayer::DataHost* host = DataLayerHost();
    engine::MessageWriter* w = host ? host->NewMessageWriter() : nullptr;
    if (!w) return;
    w->PutBits(kClassToServer, 32);
    w->PutBits(messageId, 32);
    w->PutBits(first, 32);
    w->PutBits(second, 32);
    host->SendToServer(w);
    w->Release();
}

void CGuideManage::ClearSession() {
    progress_.clear();
    history_.Clear();
    surpriseDay_ = 0;
    ready_ = false;
}

void CGuideManage::RegisterIntake(datalayer::DataIntake& intake) {
    intake.On(msg::kGuideClear, [this](engine::MessageReader&) {
        progress_.clear();
        ready_ = false;
    });
    // [u32 guide id] then optionally the progress body: the guide joins the list; a known one is refilled by a
    // body and kept without one.
    intake.On(msg::kGuideAdd, [this](engine::MessageReader& r) {
        GuideProgressEntry entry;
        entry.guideId = r.TakeBits(32);
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 352: no guide id; ignored");
            return;
        }
        if (r.AtEnd()) {
            // Without a progress body the message only names the guide: a known one keeps its progress.
            if (!FindEntry(entry.guideId)) StoreProgress(entry);
            return;
        }
        if (!datalayer::PayloadCodec::ReadGuideProgress(r, entry)) {
            datalayer::DataLog::Write("message 352: progress too short; ignored");
            return;
        }
        StoreProgress(entry);
    });
    intake.On(msg::kGuideNewFinish, [this](engine::MessageReader& r) {
        const std::uint32_t id = r.TakeBits(32);
        if (r.Overrun()) return;
        if (GuideProgressEntry* e = FindEntry(id)) e->finished = 1;
    });
    // [u32 guide id][u8 still in progress] then, when it is, the progress body; 0 ends the guide.
    intake.On(msg::kGuideUpdate, [this](engine::MessageReader& r) {
        GuideProgressEntry entry;
        entry.guideId = r.TakeBits(32);
        const std::uint32_t inProgress = r.TakeBits(8);
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 354: payload too short; ignored");
            return;
        }
        if (inProgress == 0) {
            EraseProgress(entry.guideId);
            return;
        }
        if (!datalayer::PayloadCodec::ReadGuideProgress(r, entry)) {
            datalayer::DataLog::Write("message 354: progress too short; ignored");
            return;
        }
        StoreProgress(entry);
    });
    intake.On(msg::kGuideUpdateFinish, [this](engine::MessageReader&) { ready_ = true; });
    // [u16 n][n x u32 guide id]: the history, replaced whole.
    intake.On(msg::kGuideHistoryUpdate, [this](engine::MessageReader& r) {
        const unsigned n = r.TakeBits(16);
        GuideHistorySet fresh;
        for (unsigned i = 0; i < n && i < datalayer::PayloadCodec::kMaxListCount; ++i) fresh.Set(r.TakeBits(32));
        if (r.Overrun() || n > datalayer::PayloadCodec::kMaxListCount) {
            datalayer::DataLog::Write("message 356: history list too short; ignored");
            return;
        }
        history_ = fresh;
    });
    intake.On(msg::kGuideSurpriseDay, [this](engine::MessageReader& r) {
        const std::uint32_t day = r.TakeBits(32);
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 361: no day; ignored");
            return;
        }
        surpriseDay_ = static_cast<std::int32_t>(day);
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) { ClearSession(); });
}
