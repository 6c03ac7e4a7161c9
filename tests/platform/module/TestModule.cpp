// A tiny run-time module for the module loader's tests.
extern "C" __attribute__((visibility("default"))) int ZorTestModuleAnswer() {
    return 42;
}
