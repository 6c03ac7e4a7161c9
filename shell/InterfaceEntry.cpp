/*
 * Holds the registrants of one interface and keeps every holder pointed at the current
 * implementation. Each change of implementation is reported to the newest selector, which may
 * choose through SetCurrent; without a selector the latest addition wins. The Take methods hand
 * registrants out one at a time, so that a merge can move them elsewhere.
 */
#include "shell/InterfaceEntry.h"

#include <cstring>

namespace shell {

namespace {

// Null class names become empty strings, which sort first and are fit for strcmp.
const char* ClassNameOf(void* implementation) {
    const char* name = static_cast<engine::IBase*>(implementation)->GetClassName();
    return name ? name : "";
}

} // namespace

InterfaceEntry::InterfaceEntry(const char* name, std::uint32_t version) : name_(name ? name : ""), version_(version) {}

engine::IBase* InterfaceEntry::Implementation(std::uint32_t index) {
    return static_cast<engine::IBase*>(implementations_.At(index));
}

// Null or the already current implementation changes nothing, so holders are only written on a
// real change.
void InterfaceEntry::SetCurrent(engine::IBase* implementation) {
    if (!implementation || implementation == current_) return;
    current_ = implementation;
    for (std::uint32_t i = holders_.Count(); i-- > 0;)
        static_cast<engine::InterfaceHolder*>(holders_.At(i))->Set(implementation);
}

void InterfaceEntry::ClearCurrent() {
    // Holders are cleared before current_ is reset, so Current() still gives the old
    // implementation during these calls.
    for (std::uint32_t i = holders_.Count(); i-- > 0;) static_cast<engine::InterfaceHolder*>(holders_.At(i))->Clear();
    current_ = nullptr;
}

engine::InterfaceSelector* InterfaceEntry::TakeFirstSelector() {
    if (selectors_.Count() == 0) return nullptr;
    auto* selector = static_cast<engine::InterfaceSelector*>(selectors_.At(0));
    selectors_.RemoveKeepOrder(0);
    return selector;
}

engine::InterfaceHolder* InterfaceEntry::TakeLastHolder() {
    if (holders_.Count() == 0) return nullptr;
    auto* holder = static_cast<engine::InterfaceHolder*>(holders_.At(holders_.Count() - 1));
    holders_.RemoveKeepOrder(holders_.Count() - 1);
    return holder;
}

engine::IBase* InterfaceEntry::TakeLastImplementation() {
    if (implementations_.Count() == 0) return nullptr;
    auto* implementation = static_cast<engine::IBase*>(implementations_.At(implementations_.Count() - 1));
    implementations_.RemoveKeepOrder(implementations_.Count() - 1);
    // Only the entry's own pointer is reset; holders still registered are not cleared here.
    if (implementation == current_) current_ = nullptr;
    return implementation;
}

void InterfaceEntry::AddHolder(engine::InterfaceHolder* holder) {
    // A holder that registers late gets the current implementation at once.
    if (current_) holder->Set(current_);
    holders_.Append(holder);
}

void InterfaceEntry::AddImplementation(engine::IBase* implementation) {
    // The first implementation becomes current before any selector is asked, so holders are filled
    // even if the selector makes no choice.
    if (implementations_.Count() == 0) SetCurrent(implementation);
    const char* name = ClassNameOf(implementation);
    std::uint32_t at = 0;
    while (at < implementations_.Count() && std::strcmp(ClassNameOf(implementations_.At(at)), name) <= 0) ++at;
    // Equal class names go after the existing ones. With A and C present, B is inserted at index
    // 1.
    implementations_.Insert(at, implementation);
    if (engine::InterfaceSelector* selector = NewestSelector())
        selector->OnImplementationAdded(implementation, this);
    else
        SetCurrent(implementation);
}

void InterfaceEntry::AddSelector(engine::InterfaceSelector* selector) {
    // Appended before Attach, so the selector already counts as the newest when it is called.
    selectors_.Append(selector);
    selector->Attach(this);
}

void InterfaceEntry::RemoveHolder(engine::InterfaceHolder* holder) {
    const std::int32_t at = holders_.IndexOf(holder);
    if (at >= 0) holders_.RemoveSwapLast(std::uint32_t(at));
}

void InterfaceEntry::RemoveImplementation(engine::IBase* implementation) {
    const std::int32_t at = implementations_.IndexOf(implementation);
    if (at < 0) return;
    // Removed before the selector hears of it, so it can only choose among what is left.
    implementations_.RemoveKeepOrder(std::uint32_t(at));
    if (engine::InterfaceSelector* selector = NewestSelector()) selector->OnImplementationRemoved(implementation, this);
    // Still current means that the selector chose nothing else, so the first by class name takes
    // over.
    if (implementation == current_) {
        if (implementations_.Count() > 0) {
            // SetCurrent ignores an unchanged pointer; the reset makes it write the holders even
            // if the same implementation was registered twice.
            current_ = nullptr;
            SetCurrent(Implementation(0));
        } else {
            ClearCurrent();
        }
    }
}

void InterfaceEntry::RemoveSelector(engine::InterfaceSelector* selector) {
    const std::int32_t at = selectors_.IndexOf(selector);
    // Order matters here, because the last selector is the one in charge.
    if (at >= 0) selectors_.RemoveKeepOrder(std::uint32_t(at));
}

engine::InterfaceSelector* InterfaceEntry::NewestSelector() const {
    if (selectors_.Count() == 0) return nullptr;
    return static_cast<engine::InterfaceSelector*>(selectors_.At(selectors_.Count() - 1));
}

bool InterfaceEntry::IsEmpty() const {
    return implementations_.Count() == 0 && holders_.Count() == 0 && selectors_.Count() == 0;
}

} // namespace shell
