// The sanitizer run-time's defaults for a program of the sanitizer build (ASAN_OPTIONS still overrides
// each one it names). Linked into the program itself: the run-time looks for the function there.
//
// intercept_tls_get_addr=0: with the interception on, the run-time notes each dynamic thread-local block
// a thread first touches, and LeakSanitizer scans the noted blocks at the exit. To find a block's extent
// this run-time (the one of GCC 12) guesses: a block that starts 16 bytes past a 4096-byte boundary is
// taken for one with a 16-byte {size, start} header in front of it, and those 16 bytes are read as such.
// The C library allocates the block with malloc, so the 16 bytes are the allocator's own chunk header,
// and the "start" read from it is a small number (the allocating thread's number and the stack's id).
// The exit check then scans from that address and dies ("Tracer caught signal 11: addr=0xc178"), without
// a leak verdict. The host met it at the end of a run: unloading the module runs the destructors of
// libgnutls (libcurl brought it), whose first thread-local access in the main thread allocates a block;
// where it lands follows from everything allocated before it, and in about one run in 128 (a scenario,
// a folder name) it landed there.
// Without the interception the check still scans the blocks, as it scans every chunk the dynamic loader
// allocated (use_ld_allocations), so what they point to is not reported as leaked.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options();

extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
