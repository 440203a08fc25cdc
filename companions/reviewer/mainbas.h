// The reviewer's start-up: the program folder becomes the current folder, one
// copy per program folder, the folder "tmpwav", then the window when there is
// something to review.
#pragma once

namespace reviewer {

// The process entry's body; the exit code once the window has closed.
int Main(int argc, char** argv);

}  // namespace reviewer
