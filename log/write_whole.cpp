// SPDX-License-Identifier: MIT
#include "log/write_whole.h"

#include <unistd.h>

#include <cerrno>

// Advances an offset through the buffer until it reaches the length; a failure can leave a prefix
// already written.
bool writeWhole(int fd, const char* bytes, std::size_t length) {
    for (std::size_t at = 0; at < length;) {
        const ssize_t written = ::write(fd, bytes + at, length - at);
        if (written > 0) {
            at += static_cast<std::size_t>(written);
        } else if (written == 0 || errno != EINTR) {
            // A zero return stops here whatever errno holds, since only -1 sets it.
            return false;
        }
    }
    return true;
}
