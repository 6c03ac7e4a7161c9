/*
 * Keeps a sink's event handlers and runs its script side. The bind functions fill the two halves
 * of one entry per id. FireEvent fetches the entry through EntryOf, calls the native half, then
 * calls CallScriptFunction on the script owner, which turns the record into an argument list for
 * that sink's script thread. LoadScript needs a factory installed through SetScriptThreadFactory
 * first, and script calls on a sink without a thread answer 0.
 */
#include "hudlib/HUDEventSink.h"

#include <utility>

namespace {

CHUDEventSink::ScriptThreadFactory& Factory() {
    // A function-local static is built on first use, so the factory can be installed even during
    // static initialisation elsewhere.
    static CHUDEventSink::ScriptThreadFactory factory;
    return factory;
}

} // namespace

CHUDEventSink::CHUDEventSink() = default;
CHUDEventSink::~CHUDEventSink() = default;

int CHUDEventSink::BindNativeEvent(void* owner, int id, CHUDEventHandler::Native handler) {
    std::shared_ptr<CHUDEventHandler>& entry = handlers_[id];
    if (!entry) entry = std::make_shared<CHUDEventHandler>();
    entry->owner = owner;
    entry->native = std::move(handler);
    return 1;
}

int CHUDEventSink::BindScriptEvent(CHUDEventSink* scriptOwner, int id, const std::string& functionName) {
    std::shared_ptr<CHUDEventHandler>& entry = handlers_[id];
    if (!entry) entry = std::make_shared<CHUDEventHandler>();
    entry->scriptOwner = scriptOwner;
    entry->functionName = functionName;
    return 1;
}

int CHUDEventSink::UnbindEvent(int id) {
    return handlers_.erase(id) ? 1 : 0;
}

// The raw pointer does not keep the entry alive, so do not hold it across an UnbindEvent of the
// same id.
CHUDEventHandler* CHUDEventSink::FindEventHandler(int id) {
    auto it = handlers_.find(id);
    return it == handlers_.end() ? nullptr : it->second.get();
}

// The shared copy keeps the entry alive in FireEvent even when a handler unbinds its own id during
// delivery, so lowering busy afterwards still touches a live object.
std::shared_ptr<CHUDEventHandler> CHUDEventSink::EntryOf(int id) const {
    auto it = handlers_.find(id);
    return it == handlers_.end() ? nullptr : it->second;
}

void CHUDEventSink::SetScriptThreadFactory(ScriptThreadFactory factory) {
    Factory() = std::move(factory);
}

void CHUDEventSink::SetScriptThread(std::unique_ptr<IHUDScriptThread> thread) {
    scriptThread_ = std::move(thread);
}

int CHUDEventSink::LoadScript(const char* file) {
    if (!file) return 0;
    ScriptThreadFactory factory = Factory();
    if (!factory) return 0;
    std::unique_ptr<IHUDScriptThread> thread = factory();
    if (!thread) return 0;
    // The new thread replaces the old one before the file runs, so a failing file also loses the
    // earlier thread; a missing factory or a null new thread leaves it in place.
    scriptThread_ = std::move(thread);
    const int ran = scriptThread_->RunFile(file);
    if (ran < 0) scriptThread_.reset(); // a script that fails to load or run is forgotten
    return ran > 0 ? 1 : 0;
}

int CHUDEventSink::SetScriptGlobal(void* window, const char* className, const char* globalName) {
    if (!scriptThread_ || !className || !globalName) return 0;
    return scriptThread_->SetGlobalObject(window, className, globalName);
}

int CHUDEventSink::CallScriptFunction(const std::string& name, const CHUDEventArgs& args) {
    if (!scriptThread_) return 0;
    std::vector<HUDScriptArg> list;
    auto number = [](std::int64_t v) {
        HUDScriptArg a;
        a.kind = HUDScriptArg::kNumber;
        a.number = v;
        return a;
    };
    switch (args.eventId) {
        case HUDEvent::Load:
        case HUDEvent::Show:
        case HUDEvent::Hide:
            break;
        case HUDEvent::Click:
        case HUDEvent::FocusIn:
        case HUDEvent::FocusOut:
        case HUDEvent::TextChanged:
            list.push_back(number(args.senderId));
            break;
        case HUDEvent::Checked: {
            list.push_back(number(args.senderId));
            HUDScriptArg a;
            a.kind = HUDScriptArg::kUnsigned;
            const auto* check = dynamic_cast<const CHUDCheckEventArgs*>(&args);
            // The cast drops the sign, so checked = -1 becomes 4294967295. A record of another
            // type gives 0.
            a.number = check ? static_cast<std::uint32_t>(check->checked) : 0;
            list.push_back(a);
            break;
        }
        case HUDEvent::SelectedItem: {
            list.push_back(number(args.senderId));
            HUDScriptArg a;
            a.kind = HUDScriptArg::kPointer;
            const auto* item = dynamic_cast<const CHUDItemEventArgs*>(&args);
            a.pointer = item ? item->item : nullptr;
            list.push_back(a);
            break;
        }
        case 122:
        case 123:
        case 124: {
            list.push_back(number(args.senderId));
            const auto* value = dynamic_cast<const CHUDValueEventArgs*>(&args);
            list.push_back(number(value ? value->value : 0));
            break;
        }
        default:
            // The rich-text events (links, item links, paragraphs, pictures and embedded controls): the sender
            // id and the event record.
            if (args.eventId >= 1006 && args.eventId <= 1016) {
                list.push_back(number(args.senderId));
                HUDScriptArg record;
                record.kind = HUDScriptArg::kPointer;
                // When called from FireEvent, args is that call's local copy: a script must not
                // keep the pointer, and what it writes there does not reach the firing code.
                record.pointer = const_cast<CHUDEventArgs*>(&args);
                list.push_back(record);
                break;
            }
            // The answer is 1 here too, so a result of 1 does not prove that the function ran.
            return 1; // no script delivery for other ids
    }
    return scriptThread_->CallFunction(name, list);
}
