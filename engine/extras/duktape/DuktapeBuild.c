/* Duktape itself, compiled from duktape-dev's amalgamated source as its own
 * C library (its own flags, outside -Werror: see CMakeLists.txt), with the
 * interrupt counter and the execution-timeout hook the script sandbox needs.
 * Debian's shared library is built without them, so a looping script could
 * never be stopped there; this copy is the only one linked. */
#define DUK_COMPILING_DUKTAPE
#include <duk_config.h>

/* After duk_config.h, which undefines both. */
#define DUK_USE_INTERRUPT_COUNTER
#define DUK_USE_EXEC_TIMEOUT_CHECK(udata) HeistScriptTimedOut(udata)
/* Defined by engine/extras/ScriptSandbox.cpp. */
extern duk_bool_t HeistScriptTimedOut(void* udata);

#include <duktape.c>
