// Ending the program at once, without unwinding windows: the paths that must stop now
// (hall gone, full ring, refused login) call EndProgram. Tests install a fake that throws.
#pragma once

namespace tavlo {

class ProgramEnd {
public:
    virtual ~ProgramEnd();
    virtual void end(int code) = 0;
};

void setProgramEnd(ProgramEnd* p);  // nullptr restores the real one

[[noreturn]] void EndProgram(int code = 0);

}  // namespace tavlo
