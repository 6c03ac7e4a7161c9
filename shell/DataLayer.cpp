#include "shell/DataLayer.h"

#include <algorithm>
#include <string>

#include "engine/LTMessage.h"
#include "platform/Format.h"
#include "shell/EngineInterfaces.h"

DataLayer::~DataLayer() {
    FlushPendingRemovals();
    for (auto* list : {&active_, &pendingAdds_}) {
        for (DataLayerEntry& entry : *list) {
            for (DataLayerMessageHandler* handler : entry.handlers) delete handler;
        }
        list->clear();
    }
}

DataLayerEntry* DataLayer::FindEntry(std::vector<DataLayerEntry>& list, std::uint32_t messageId) {
    for (DataLayerEntry& entry : list) {
        if (entry.messageId == messageId) return &entry;
    }
    return nullptr;
}

const DataLayerEntry* DataLayer::FindEntry(const std::vector<DataLayerEntry>& list, std::uint32_t messageId) {
    for (const DataLayerEntry& entry : list) {
        if (entry.messageId == messageId) return &entry;
    }
    return nullptr;
}

void DataLayer::AppendHandler(std::vector<DataLayerEntry>& list, std::uint32_t messageId,
                              DataLayerMessageHandler* handler) {
    DataLayerEntry* entry = FindEntry(list, messageId);
    if (!entry) {
        list.push_back(DataLayerEntry{messageId, {}});
        entry = &list.back();
    }
    entry->handlers.push_back(handler);
}

bool DataLayer::IsQueuedForRemoval(std::uint32_t messageId, const DataLayerMessageHandler* handler) const {
    const auto it = pendingRemovals_.find(messageId);
    return it != pendingRemovals_.end() && it->second.count(const_cast<DataLayerMessageHandler*>(handler)) != 0;
}

bool DataLayer::IsSubscribed(List list, std::uint32_t messageId, const void* target) const {
    const DataLayerEntry* entry = FindEntry(list == List::Active ? active_ : pendingAdds_, messageId);
    if (!entry) return false;
    for (const DataLayerMessageHandler* handler : entry->handlers) {
        if (handler->GetTarget() != target) continue;
        if (list == List::Active && IsQueuedForRemoval(messageId, handler)) continue;
        return true;
    }
    return false;
}

bool DataLayer::Subscribe(std::uint32_t messageId, DataLayerMessageHandler* handler) {
    if (!handler) return false;
    const void* target = handler->GetTarget();
    if (IsSubscribed(List::PendingAdd, messageId, target) || IsSubscribed(List::Active, messageId, target)) {
        delete handler;
        return false;
    }
    AppendHandler(pendingAdds_, messageId, handler);
    return true;
}

bool DataLayer::Unsubscribe(std::uint32_t messageId, const void* target) {
    bool matched = false;
    // Queued subscriptions are never walked by a delivery, so they go at once.
    if (DataLayerEntry* pending = FindEntry(pendingAdds_, messageId)) {
        auto& handlers = pending->handlers;
        for (auto it = handlers.begin(); it != handlers.end();) {
            if ((*it)->GetTarget() == target) {
                delete *it;
                it = handlers.erase(it);
                matched = true;
            } else {
                ++it;
            }
        }
    }
    if (DataLayerEntry* entry = FindEntry(active_, messageId)) {
        for (DataLayerMessageHandler* handler : entry->handlers) {
            if (handler->GetTarget() == target) {
                pendingRemovals_[messageId].insert(handler);
                matched = true;
            }
        }
    }
    return matched;
}

void DataLayer::FlushPendingAdds() {
    for (DataLayerEntry& entry : pendingAdds_) {
        for (DataLayerMessageHandler* handler : entry.handlers) AppendHandler(active_, entry.messageId, handler);
    }
    pendingAdds_.clear();
}

void DataLayer::FlushPendingRemovals() {
    for (auto& [messageId, records] : pendingRemovals_) {
        DataLayerEntry* entry = FindEntry(active_, messageId);
        for (DataLayerMessageHandler* record : records) {
            if (entry) {
                auto& handlers = entry->handlers;
                handlers.erase(std::remove(handlers.begin(), handlers.end(), record), handlers.end());
            }
            delete record;
        }
    }
    pendingRemovals_.clear();
}

bool DataLayer::Dispatch(std::uint32_t messageId, engine::MessageReader* message) {
    if (depth_ == 0) FlushPendingAdds();
    if (!message) return false;

    engine::MessageReader* payload = message->SubReader(message->Tell());
    if (!payload) return false;

    // Entries are only added by FlushPendingAdds, which never runs while a delivery is under way, so
    // the entry's index and its handler list stay put for the whole walk.
    std::size_t entryIndex = 0;
    while (entryIndex < active_.size() && active_[entryIndex].messageId != messageId) ++entryIndex;
    if (entryIndex == active_.size() || active_[entryIndex].handlers.empty()) {
        payload->Release();
        return false;
    }

    ++depth_;
    for (std::size_t i = 0; i < active_[entryIndex].handlers.size(); ++i) {
        DataLayerMessageHandler* handler = active_[entryIndex].handlers[i];
        if (IsQueuedForRemoval(messageId, handler)) continue;
        payload->Seek(0);
        if (handler->Invoke(messageId, payload) == 0 && g_pLTClient) {
            g_pLTClient->DebugPrint(
                platform::FormatNarrow("Error, Call Datalayer Message Function return LTFALSE, MessageID=%d", messageId)
                    .c_str());
        }
    }
    --depth_;

    if (depth_ == 0) FlushPendingRemovals();
    payload->Release();
    return true;
}

DataLayer& DataLayer_Instance() {
    static DataLayer bus;
    return bus;
}
