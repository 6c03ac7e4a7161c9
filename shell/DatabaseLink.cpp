/*
 * Keeps links in a circular doubly linked list around a head held by the database, so joining and
 * leaving need no search.
 */
#include "shell/DatabaseLink.h"

#include "shell/InterfaceDatabase.h"

namespace shell {

void DatabaseLink::Link(InterfaceDatabase* database) {
    Unlink();
    if (!database) return;
    DatabaseLink& head = database->LinkHead();
    target_ = database;
    own_ = database;
    prev_ = head.prev_;
    next_ = &head;
    head.prev_->next_ = this;
    head.prev_ = this;
}

void DatabaseLink::LinkForeign(engine::InterfaceManager* database) {
    Unlink();
    target_ = database;
}

void DatabaseLink::Unlink() {
    if (prev_ && next_ && prev_ != this) {
        prev_->next_ = next_;
        next_->prev_ = prev_;
    }
    prev_ = next_ = nullptr;
    target_ = nullptr;
    own_ = nullptr;
}

// Each Unlink makes the head's next_ move on, until the head points at itself again.
void DatabaseLink::NullRing() {
    while (next_ && next_ != this) next_->Unlink();
}

} // namespace shell
