// Video services that later work fills in.
#pragma once

namespace tavlo {

// The own camera (the capture side of vcap1): prepared, given its options, started.
// StartCapture gives 0 when frames will follow, any other value when there is no
// camera or it is in use.
void InitCapture();
void SetCaptureOptions(bool optionC, bool optionB, int setting, bool optionA);
int StartCapture();

}  // namespace tavlo
