/*
 * Narrows an int to a byte, throwing ERangeError outside 0 to 255.
 */
#include "platform/exceptions.h"

namespace platform {

unsigned char NarrowToByte(int value) {
    if (value < 0 || value > 255) throw ERangeError();
    return static_cast<unsigned char>(value);
}

}  // namespace platform
