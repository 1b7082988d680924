#include "video/pending.h"

namespace tavlo {

void InitCapture() {}
void SetCaptureOptions(bool, bool, int, bool) {}
int StartCapture() { return -1; }  // no camera until the video chat exists

}  // namespace tavlo
