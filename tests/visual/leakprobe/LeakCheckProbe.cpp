// A sanitizer program that leaves LeakSanitizer's exit check a dynamic thread-local block starting 16 bytes
// past a 4096-byte boundary, in a thread alive at the exit: the block the host's run left when the
// module's libraries were unloaded (host/SanitizerDefaults.cpp). It loads the library named by its
// argument, touches the library's thread-local variable from one new thread after another until a
// thread's block starts there, keeps that thread waiting and ends. Exit status 0 once the block is in
// place (the leak check then decides the status), 2 when no thread's block started there, 3 when the
// library cannot be used.
#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <future>
#include <thread>

int main(int argc, char** argv) {
    void* library = argc > 1 ? dlopen(argv[1], RTLD_NOW | RTLD_LOCAL) : nullptr;
    auto value = library ? reinterpret_cast<long* (*)()>(dlsym(library, "LeakCheckProbeValue")) : nullptr;
    if (!value) {
        std::fprintf(stderr, "leak_check_probe: cannot use %s\n", argc > 1 ? argv[1] : "(no library named)");
        return 3;
    }
    for (int attempt = 1; attempt <= 20000; ++attempt) {
        std::promise<bool> placed;
        std::future<bool> answer = placed.get_future();
        std::thread thread([&placed, value] {
            const bool there = reinterpret_cast<std::uintptr_t>(value()) % 4096 == 16;
            placed.set_value(there);
            while (there) std::this_thread::sleep_for(std::chrono::hours(1));
        });
        if (!answer.get()) {
            thread.join();
            continue;
        }
        std::printf("leak_check_probe: block in place after %d threads\n", attempt);
        std::fflush(stdout);
        thread.detach();
        return 0;
    }
    std::fprintf(stderr, "leak_check_probe: no thread's block started 16 bytes past a page boundary\n");
    return 2;
}
