// Duktape itself, compiled here with the interrupt counter and the
// execution-timeout hook the script sandbox needs: Debian's shared library
// is built without them, so a looping script could never be stopped. The
// amalgamated source ships in duktape-dev.
#if !__has_include("/usr/share/duktape/duktape.c")
#error "duktape-dev's amalgamated source (/usr/share/duktape/duktape.c) is needed"
#endif

// clang-format off
#define DUK_COMPILING_DUKTAPE
#include "/usr/share/duktape/duk_config.h"

#define DUK_USE_INTERRUPT_COUNTER
#define DUK_USE_EXEC_TIMEOUT_CHECK(udata) HeistScriptTimedOut(udata)
extern "C" duk_bool_t HeistScriptTimedOut(void* udata);

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-variable"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wcast-function-type"
#pragma GCC diagnostic ignored "-Wclass-memaccess"
#pragma GCC diagnostic ignored "-Wtype-limits"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wattributes"
#pragma GCC diagnostic ignored "-Wvolatile"
#include "/usr/share/duktape/duktape.c"
#pragma GCC diagnostic pop
// clang-format on
