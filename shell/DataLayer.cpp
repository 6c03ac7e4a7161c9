/*
 * Carries each game message to its subscribers while keeping the handler lists still during the
 * walk. Subscribe puts a handler in pendingAdds_, an outermost Dispatch moves it to active_, and
 * Unsubscribe records active handlers in pendingRemovals_, from where they are later deleted. A
 * handler queued for removal is therefore held in two places, but active_ remains the list that is
 * walked. Payload readers are kept per nesting depth, so an inner delivery does not rebind the one
 * an outer delivery is using.
 */
#include "shell/DataLayer.h"

#include <algorithm>
#include <string>

#include "engine/LTMessage.h"
#include "platform/Format.h"
#include "shell/DataLayerPayload.h"
#include "shell/EngineInterfaces.h"

DataLayer::~DataLayer() {
    // Must come first: handlers queued for removal are still listed in active_, and the loop below
    // would otherwise delete them while pendingRemovals_ still pointed at them.
    FlushPendingRemovals();
    for (auto* list : {&active_, &pendingAdds_}) {
        for (DataLayerEntry& entry : list->entries) {
            for (DataLayerMessageHandler* handler : entry.handlers) delete handler;
        }
        list->Clear();
    }
    // A slot can be null, because Dispatch empties it when a handler kept the payload.
    for (DataLayerPayload* payload : payloads_) {
        if (payload) payload->Release();
    }
}

// The pointer leads into a vector, so appending a new id to the same list can invalidate it.
DataLayerEntry* DataLayer::EntryList::Find(std::uint32_t messageId) {
    const auto it = places.find(messageId);
    return it == places.end() ? nullptr : &entries[it->second];
}

const DataLayerEntry* DataLayer::EntryList::Find(std::uint32_t messageId) const {
    const auto it = places.find(messageId);
    return it == places.end() ? nullptr : &entries[it->second];
}

void DataLayer::EntryList::Append(std::uint32_t messageId, DataLayerMessageHandler* handler) {
    DataLayerEntry* entry = Find(messageId);
    if (!entry) {
        // Recorded before the push, while the size still equals the index the new entry will get.
        places.emplace(messageId, entries.size());
        entries.push_back(DataLayerEntry{messageId, {}});
        entry = &entries.back();
    }
    entry->handlers.push_back(handler);
}

void DataLayer::EntryList::Clear() {
    entries.clear();
    places.clear();
}

bool DataLayer::IsQueuedForRemoval(std::uint32_t messageId, const DataLayerMessageHandler* handler) const {
    if (pendingRemovals_.empty()) return false;
    const auto it = pendingRemovals_.find(messageId);
    // The set is keyed by non-const pointers; the cast serves the lookup and the handler is not
    // modified.
    return it != pendingRemovals_.end() && it->second.count(const_cast<DataLayerMessageHandler*>(handler)) != 0;
}

bool DataLayer::IsSubscribed(List list, std::uint32_t messageId, const void* target) const {
    const DataLayerEntry* entry = (list == List::Active ? active_ : pendingAdds_).Find(messageId);
    if (!entry) return false;
    for (const DataLayerMessageHandler* handler : entry->handlers) {
        if (handler->GetTarget() != target) continue;
        if (list == List::Active && IsQueuedForRemoval(messageId, handler)) continue;
        return true;
    }
    return false;
}

std::vector<std::uint32_t> DataLayer::SubscribedIds() const {
    // The set merges ids present in both lists and gives the ascending order.
    std::set<std::uint32_t> ids;
    for (const DataLayerEntry& entry : pendingAdds_.entries)
        if (!entry.handlers.empty()) ids.insert(entry.messageId);
    for (const DataLayerEntry& entry : active_.entries)
        for (const DataLayerMessageHandler* handler : entry.handlers)
            if (!IsQueuedForRemoval(entry.messageId, handler)) {
                ids.insert(entry.messageId);
                break;
            }
    return std::vector<std::uint32_t>(ids.begin(), ids.end());
}

bool DataLayer::Subscribe(std::uint32_t messageId, DataLayerMessageHandler* handler, Turn turn) {
    if (!handler) return false;
    const void* target = handler->GetTarget();
    // Because the active check skips handlers queued for removal, a target can unsubscribe and
    // subscribe again at once. Removals are recorded by handler pointer, not by target, so the new
    // handler is not caught by the old one's removal.
    if (IsSubscribed(List::PendingAdd, messageId, target) || IsSubscribed(List::Active, messageId, target)) {
        // Ownership has passed even on refusal, so the caller must not touch the handler after the
        // call.
        delete handler;
        return false;
    }
    if (turn == Turn::Last) handler->SetComesLast();
    pendingAdds_.Append(messageId, handler);
    return true;
}

bool DataLayer::Unsubscribe(std::uint32_t messageId, const void* target) {
    bool matched = false;
    // Queued subscriptions are never walked by a delivery, so they go at once.
    if (DataLayerEntry* pending = pendingAdds_.Find(messageId)) {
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
    if (DataLayerEntry* entry = active_.Find(messageId)) {
        for (DataLayerMessageHandler* handler : entry->handlers) {
            if (handler->GetTarget() == target) {
                // A set, so unsubscribing twice before the flush records the handler once and it
                // is deleted once.
                pendingRemovals_[messageId].insert(handler);
                matched = true;
            }
        }
    }
    return matched;
}

void DataLayer::FlushPendingAdds() {
    if (pendingAdds_.entries.empty()) return;
    for (DataLayerEntry& entry : pendingAdds_.entries) {
        for (DataLayerMessageHandler* handler : entry.handlers) active_.Append(entry.messageId, handler);
    }
    // The handlers now belong to active_; clearing drops the entries without deleting them.
    pendingAdds_.Clear();
}

void DataLayer::FlushPendingRemovals() {
    for (auto& [messageId, records] : pendingRemovals_) {
        DataLayerEntry* entry = active_.Find(messageId);
        for (DataLayerMessageHandler* record : records) {
            if (entry) {
                auto& handlers = entry->handlers;
                // An entry whose last handler goes stays in the list empty, which keeps the
                // indexes in places valid.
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

    // Entries are only added by FlushPendingAdds, which never runs while a delivery is under way, so
    // the entry's place and its handler list stay put for the whole walk.
    const auto place = active_.places.find(messageId);
    if (place == active_.places.end() || active_.entries[place->second].handlers.empty()) return false;
    const std::size_t entryIndex = place->second;

    // Each handler reads the payload from its start, in the message's own reader.
    const std::size_t depth = static_cast<std::size_t>(depth_);
    // The outermost delivery uses slot 0, one started from its handler slot 1, and so on. Growing
    // the vector moves only the pointers, so payloads in use by outer deliveries stay where they
    // are.
    if (payloads_.size() <= depth) payloads_.resize(depth + 1, nullptr);
    if (!payloads_[depth]) payloads_[depth] = new DataLayerPayload();
    DataLayerPayload* payload = payloads_[depth];
    // This position becomes bit 0 of the payload, and the reader is put back to it at the end.
    const std::size_t start = message->Tell();
    payload->Bind(message, start);

    ++depth_;
    // The handlers in registration order, then those that come last.
    for (const bool last : {false, true}) {
        for (std::size_t i = 0; i < active_.entries[entryIndex].handlers.size(); ++i) {
            DataLayerMessageHandler* handler = active_.entries[entryIndex].handlers[i];
            // Tested right before each call, since an earlier handler or a nested delivery may
            // have queued this one for removal.
            if (handler->ComesLast() != last || IsQueuedForRemoval(messageId, handler)) continue;
            payload->Seek(0);
            if (handler->Invoke(messageId, payload) == 0 && g_pLTClient) {
                g_pLTClient->DebugPrint(
                    platform::FormatNarrow("Error, Call Datalayer Message Function return LTFALSE, MessageID=%d",
                                           messageId)
                        .c_str());
            }
        }
    }
    --depth_;

    // Only the outermost level deletes handlers; an inner one could free a handler whose Invoke is
    // still running further up the stack.
    if (depth_ == 0) FlushPendingRemovals();
    if (payload->IsShared()) {
        // A handler kept the payload: it stays bound to this message for it (and keeps the message, which
        // the caller holds only for the delivery), and this depth gets a new one.
        payload->KeepMessage();
        // With one extra reference the count goes from 2 to 1 here, and the handler's own Release
        // later deletes the payload.
        payloads_[depth] = nullptr;
        payload->Release();
    } else {
        // The message was only borrowed, so the pointer is dropped before control returns to the
        // caller.
        payload->Unbind();
    }
    message->Seek(start);
    return true;
}

DataLayer& DataLayer_Instance() {
    static DataLayer bus;
    return bus;
}
