// A loaded library with one thread-local variable: each thread that touches it gets a dynamic
// thread-local block of its own, which the C library allocates with malloc.
extern "C" __attribute__((visibility("default"))) long* LeakCheckProbeValue();

thread_local long t_value = 0;

extern "C" __attribute__((visibility("default"))) long* LeakCheckProbeValue() {
    return &t_value;
}
