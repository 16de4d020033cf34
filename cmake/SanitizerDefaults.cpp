// Defaults the sanitizer runtimes read at start-up; the environment's own options come after.

extern "C" {

/// Stops at the first finding, so that a run or test fails where the fault is.
const char* __asan_default_options() {
    return "halt_on_error=1:detect_leaks=1";
}

/// Prints where undefined behaviour happened.
const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

/// The graphics driver's own leaks are not ours (cmake/lsan.supp).
const char* __lsan_default_options() {
    return "suppressions=" SNOOZLE_LSAN_SUPPRESSIONS;
}

/// Keeps every library loaded to the end. The graphics driver is unloaded when its display
/// closes, before the leak check at exit, which then sees the driver's allocations without the
/// names of their code and cannot match the suppressions; loaded, they are named.
int dlclose(void*) {
    return 0;
}
}
