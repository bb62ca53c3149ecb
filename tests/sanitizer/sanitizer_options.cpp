// sanitizer_options.cpp -- the run-time options of the sanitizer build
//
// Linked into every program and test of a build configured with
// -DVANTOR_SANITIZE=ON, so that a plain ctest (or a replay run by hand) in
// that build gets them without any environment. Settings given in
// ASAN_OPTIONS, LSAN_OPTIONS or UBSAN_OPTIONS still come on top.

// Stack use after return and initialisation order as well; leaks at exit.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1";
}

// The GL driver's and X libraries' own allocations that stay until exit.
extern "C" const char* __lsan_default_options()
{
    return "suppressions=\"" VANTOR_LSAN_SUPPRESSIONS "\":print_suppressions=0";
}

// With -fno-sanitize-recover=all the first report ends the process.
extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

// The GL libraries unload the driver at exit, before the leak check runs; a
// leak from inside it would then show as "<unknown module>", which no
// suppression can name. Here libraries stay loaded until the process ends.
extern "C" int dlclose(void*)
{
    return 0;
}
