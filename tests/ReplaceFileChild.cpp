// Saves as whichever user runs it, so that a test can save as another user:
// the file named first comes to hold the second argument's bytes. The exit
// status is 0 once they are written.
#include "util/ReplaceFile.h"

int main(int argc, char* argv[]) {
    if (argc != 3) return 2;
    const ReplaceResult result = ReplaceFile(argv[1], argv[2]);
    return result == ReplaceResult::Written ? 0 : 1;
}
