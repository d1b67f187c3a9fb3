// Preloaded into the sanitizer runs of the tests: a library the process opens at run
// time (the GL driver) stays mapped until exit. Unloaded early, its globals are gone
// from the leak check's view, so what they still hold looks leaked and comes from an
// "<unknown module>" that scripts/sanitizers/lsan-system.supp could only leave out by
// hiding every unnamed frame, the game's own among them.
extern "C" int dlclose(void*) {
    return 0;
}
