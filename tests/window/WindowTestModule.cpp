// A module for the window tests: it prints the input that reaches it (window messages and key callbacks)
// and draws a green square where the left button last went down, so a screenshot shows that a click went
// through the window.
#include <cstdarg>
#include <cstdio>

#include "common/NullClientShell.h"
#include "engine/EngineWindow.h"
#include "engine/ILTClient.h"
#include "engine/ILTDrawPrim.h"
#include "engine/InterfaceHolder.h"
#include "engine/InterfaceManager.h"

namespace {

// Two interface holders and a client shell are handed to the engine's database by
// SetMasterDatabase, and the shell's callbacks do the rest. OnEngineInitialized fetches the window
// through the client interface and puts Proc in front of the window procedure that was there. Proc
// prints, notes the click position in two globals and passes each message on, and OnFrame reads
// those globals to draw the square. The holders must be filled before the callbacks need them, and
// OnEngineShutdown undoes the hook while the module is still loaded.
class Holder : public engine::InterfaceHolder {
public:
    using engine::InterfaceHolder::InterfaceHolder;
    void Clear() override { object_ = nullptr; }
    void Set(engine::IBase* object) override { object_ = object; }
    engine::IBase* Get() override { return object_; }

private:
    engine::IBase* object_ = nullptr;
};

Holder g_client("ILTClient.Default", 404);
Holder g_drawPrim("ILTDrawPrim.Default", 0);
engine::InterfaceManager* g_master = nullptr;
engine::IEngineWindow* g_window = nullptr;
engine::WindowProc g_engineProc = nullptr;
// -1 means no click yet. OnFrame tests only x, so a press with a negative x draws nothing either.
int g_clickX = -1, g_clickY = -1;

engine::ILTClient* Client() {
    return static_cast<engine::ILTClient*>(g_client.Get());
}

// Text beyond 255 characters is cut off, and a line printed while the client holder is empty is
// dropped.
void Print(const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (Client()) Client()->DebugPrint(line);
}

std::intptr_t Proc(engine::IEngineWindow* window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    // The low half of lParam is x and the high half y, both signed: 0x0032FFFB gives x = -5 and y
    // = 50.
    const int x = std::int16_t(lParam & 0xFFFF), y = std::int16_t((lParam >> 16) & 0xFFFF);
    if (message >= engine::kWmMouseMove && message <= engine::kWmMouseWheel && message != engine::kWmMouseMove)
        Print("test: mouse 0x%x at %d %d", unsigned(message), x, y);
    if (message == engine::kWmLButtonDown) {
        g_clickX = x;
        g_clickY = y;
    }
    if (message == engine::kWmChar) Print("test: char %u", unsigned(wParam));
    if (message == engine::kWmClose) Print("test: close");
    // Printing a message does not consume it; the earlier procedure still handles it, and its
    // result is the answer.
    return g_engineProc(window, message, wParam, lParam);
}

class WindowTestShell : public testsupport::NullClientShell {
public:
    const char* GetClassName() override { return "WindowTestShell"; }
    engine::LTRESULT OnEngineInitialized(engine::RenderMode*, std::uint32_t) override {
        void* handle = nullptr;
        if (!Client() || Client()->GetEngineHandle("HWND", &handle) != engine::LT_OK || !handle)
            return engine::LT_ERROR;
        g_window = static_cast<engine::IEngineWindow*>(handle);
        // The procedure returned here is both where Proc forwards to and what OnEngineShutdown
        // puts back.
        g_engineProc = g_window->SetWindowProc(&Proc);
        g_window->SetTitle("window test");
        return engine::LT_OK;
    }
    void OnEngineShutdown() override {
        if (g_window) g_window->SetWindowProc(g_engineProc);
        g_window = nullptr;
    }
    engine::LTRESULT OnKeyPressed(std::uint32_t key, std::uint32_t) override {
        Print("test: key down %u", unsigned(key));
        return engine::LT_OK;
    }
    engine::LTRESULT OnKeyReleased(std::uint32_t key) override {
        Print("test: key up %u", unsigned(key));
        return engine::LT_OK;
    }
    void OnFrame() override {
        engine::ILTClient* client = Client();
        auto* draw = static_cast<engine::ILTDrawPrim*>(g_drawPrim.Get());
        if (!client || !draw) return;
        const engine::LTRGBColor grey{40, 40, 60, 0};
        client->ClearFrame(nullptr, engine::kClearScreen | engine::kClearDepth, &grey);
        client->Start3D();
        client->Begin2D();
        if (g_clickX >= 0) {
            draw->ChangeRenderState(engine::kPrimDepth, 0);
            draw->BindTexture(0);
            engine::PrimQuad quad;
            // The quad is centred on the click: a press at 100,60 covers 80 to 120 across and 40
            // to 80 down.
            draw->SetPrimXYWH(&quad, float(g_clickX - 20), float(g_clickY - 20), 40, 40);
            draw->SetPrimColor(&quad, 0xFF20D040);
            draw->SubmitPrims(&quad, 1);
        }
        client->End2D();
        client->End3D(0);
        client->FlipScreen(0);
    }
};

WindowTestShell g_shell;

// Withdraws what the module put into the engine's database when the module is unloaded.
struct Registration {
    // g_registration is declared after the holders and g_shell, so it is destroyed before them and
    // the pointers given here still refer to live objects.
    ~Registration() {
        if (!g_master) return;
        g_master->RemoveImplementation(&g_shell, "IClientShell.Default");
        g_master->RemoveHolder(&g_client);
        g_master->RemoveHolder(&g_drawPrim);
    }
} g_registration;

} // namespace

// Exported with C linkage so that it can be looked up by its plain name. What is added here has to
// be removed with the same objects and name in ~Registration.
extern "C" __attribute__((visibility("default"))) void SetMasterDatabase(engine::InterfaceManager* master) {
    g_master = master;
    master->AddHolder(&g_client);
    master->AddHolder(&g_drawPrim);
    master->AddImplementation(&g_shell, "IClientShell.Default", 4);
}
