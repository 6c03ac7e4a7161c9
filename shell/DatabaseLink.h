// A weak reference to an interface database. A database of the module's own keeps a ring of the
// links that point at it and nulls them all when it is destroyed; a foreign database (the engine's
// master) is simply pointed at.
#pragma once

namespace engine {
class InterfaceManager;
}

namespace shell {

class InterfaceDatabase;

class DatabaseLink {
public:
    DatabaseLink() = default;
    ~DatabaseLink() { Unlink(); }
    DatabaseLink(const DatabaseLink&) = delete;
    DatabaseLink& operator=(const DatabaseLink&) = delete;

    // Links to a database of the module's own (joins its ring).
    void Link(InterfaceDatabase* database);
    // Links to a foreign database.
    void LinkForeign(engine::InterfaceManager* database);
    void Unlink();
    engine::InterfaceManager* Get() const { return target_; }
    InterfaceDatabase* Own() const { return own_; }

    // Ring head use (inside InterfaceDatabase): every link in the ring is nulled.
    void NullRing();

private:
    void InitHead() { prev_ = next_ = this; }
    friend class InterfaceDatabase;

    engine::InterfaceManager* target_ = nullptr;
    InterfaceDatabase* own_ = nullptr;
    DatabaseLink* prev_ = nullptr;
    DatabaseLink* next_ = nullptr;
};

} // namespace shell
