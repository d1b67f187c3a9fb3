// Preloaded into the sanitizer runs of the tests: a library the process opens at run
// time (the GL driver) stays mapped until exit, so the leak report at exit can name
// the library a leak comes from, and scripts/sanitizers/lsan-system.supp can leave
// out the system libraries' own by name instead of hiding every unnamed frame.
extern "C" int dlclose(void*) {
    return 0;
}
