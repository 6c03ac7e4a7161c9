// Where a modal box's runner shows the box while it runs: a pointer of the caller's, often a member of the
// dialog that asked. The run spans whole frames, in which the asking dialog may be destroyed; given that
// dialog's life token, the runner writes the pointer only while the dialog lives. Without a token the
// pointer is taken to outlive the run (a local, or nothing at all).
#pragma once

#include <memory>
#include <utility>

template <class Box>
class HUDModalOut {
public:
    HUDModalOut() = default;
    HUDModalOut(Box** where) : where_(where) {} // NOLINT(google-explicit-constructor): a plain pointer as before
    HUDModalOut(Box** where, std::weak_ptr<const char> owner)
        : where_(where), owner_(std::move(owner)), guarded_(true) {}

    void Set(Box* box) const {
        if (where_ && (!guarded_ || !owner_.expired())) *where_ = box;
    }

private:
    Box** where_ = nullptr;
    std::weak_ptr<const char> owner_;
    bool guarded_ = false;
};
