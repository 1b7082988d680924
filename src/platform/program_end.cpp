#include "platform/program_end.h"

#include "platform/window_link.h"

#include <cstdio>
#include <cstdlib>

#ifdef TAVLO_SANITIZE
#include <sanitizer/lsan_interface.h>
#endif

namespace tavlo {

ProgramEnd::~ProgramEnd() = default;

namespace {
ProgramEnd* g_end = nullptr;
}

void setProgramEnd(ProgramEnd* p) { g_end = p; }

void EndProgram(int code) {
    if (g_end) g_end->end(code);  // a test's fake throws here
    FlushWindowMessages();  // a busy hall still gets the screen back
    std::fflush(stdout);
    std::fflush(stderr);
#ifdef TAVLO_SANITIZE
    // _Exit skips the sanitizer's check at exit, so every end runs it here: a leak is
    // reported and ends the program with the sanitizer's failure status instead.
    __lsan_do_leak_check();
#endif
    std::_Exit(code);
}

}  // namespace tavlo
