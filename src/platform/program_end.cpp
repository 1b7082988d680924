#include "platform/program_end.h"

#include "platform/window_link.h"

#include <cstdio>
#include <cstdlib>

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
    std::_Exit(code);
}

}  // namespace tavlo
