// The game message bus: objects subscribe a handler per game message id; the shell's handling of
// engine message class 7 delivers each game message to the handlers of its id, in registration
// order, each reading the payload from its start.
//
// Subscriptions and removals never change the lists a delivery walks: both are queued. Deliveries
// nest (a handler may run a modal loop whose frames deliver further messages); queued subscriptions
// become active when an outermost delivery begins, queued removals are applied when an outermost
// delivery that found subscribers ends, and a handler queued for removal is never called again.
// Engine thread only.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "shell/DataLayerMessageHandler.h"

namespace engine {
class MessageReader;
}
class DataLayerPayload;

struct DataLayerEntry {
    std::uint32_t messageId = 0;
    std::vector<DataLayerMessageHandler*> handlers; // registration order
};

class DataLayer {
public:
    enum class List { Active, PendingAdd };
    // When a handler runs among those of its id: in registration order, or after every other handler (those
    // that come last keep their registration order among themselves).
    enum class Turn { InOrder, Last };

    DataLayer() = default;
    ~DataLayer();
    DataLayer(const DataLayer&) = delete;
    DataLayer& operator=(const DataLayer&) = delete;

    // Takes ownership of the handler. Refused (the handler is deleted, false) when it is null or its
    // target already holds a handler for the id, active or queued; a handler queued for removal does
    // not count. Accepted handlers are first called by the next outermost delivery.
    bool Subscribe(std::uint32_t messageId, DataLayerMessageHandler* handler, Turn turn = Turn::InOrder);
    // Queues the removal of every active handler of the target for the id and drops its queued
    // subscriptions to the id. True when at least one handler matched.
    bool Unsubscribe(std::uint32_t messageId, const void* target);
    // Delivers the message (its reader standing just after the game message id) to the id's
    // handlers. False when the id has no handler.
    bool Dispatch(std::uint32_t messageId, engine::MessageReader* message);
    // True when the id's entry in that list has a handler of the target (for the active list, one
    // that is not queued for removal).
    bool IsSubscribed(List list, std::uint32_t messageId, const void* target) const;
    // The ids that have a handler, ascending: active ones not queued for removal, and queued
    // subscriptions (which the next delivery makes active).
    std::vector<std::uint32_t> SubscribedIds() const;

    // Nesting depth of the delivery running now (0 outside any delivery).
    int DispatchDepth() const { return depth_; }

private:
    // Entries in the order their ids first came, found by id in constant time. Entries are never
    // removed, so an entry's place stays put while the list lives.
    struct EntryList {
        std::vector<DataLayerEntry> entries;
        std::unordered_map<std::uint32_t, std::size_t> places;
        DataLayerEntry* Find(std::uint32_t messageId);
        const DataLayerEntry* Find(std::uint32_t messageId) const;
        void Append(std::uint32_t messageId, DataLayerMessageHandler* handler);
        void Clear();
    };

    bool IsQueuedForRemoval(std::uint32_t messageId, const DataLayerMessageHandler* handler) const;
    void FlushPendingAdds();
    void FlushPendingRemovals();

    EntryList active_;
    EntryList pendingAdds_;
    std::map<std::uint32_t, std::set<DataLayerMessageHandler*>> pendingRemovals_;
    // The payload reader of each delivery depth, made once and bound to each message in turn.
    std::vector<DataLayerPayload*> payloads_;
    int depth_ = 0;
};

DataLayer& DataLayer_Instance();
