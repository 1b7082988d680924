// Ending the program at once, without unwinding windows: the paths that must stop now
// (hall gone, full ring, refused login) call EndProgram. Tests install a fake that throws.
#pragma once

namespace tavlo {

// Exit status of an ending that leaves a hand behind, so the hall can tell it from a
// normal close (0): the hall window has gone, or the link to the server broke down.
inline constexpr int ExitHallGone = 6;
inline constexpr int ExitLinkLost = 7;

class ProgramEnd {
public:
    virtual ~ProgramEnd();
    virtual void end(int code) = 0;
};

void setProgramEnd(ProgramEnd* p);  // nullptr restores the real one

[[noreturn]] void EndProgram(int code);

}  // namespace tavlo
