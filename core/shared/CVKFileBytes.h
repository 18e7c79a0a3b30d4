#pragma once
// A small file of the device read whole within a bound: a package setting, a server reply, a
// legal text. Read through Tizen::Io::File ("r"), which opens only a regular file at the name
// itself: a link planted there is not followed, a FIFO not waited on, and a file larger than the
// bound is not read at all, whatever another process put at the name.
#include <Tizen/Base/String.h>

#include <string>

class CVKFileBytes {
public:
    // The bytes of the file at path (a device path), at most limit of them. E_SUCCESS;
    // E_MAX_EXCEEDED when the file holds more (bytes then empty); otherwise the failure of the
    // open or the read (bytes empty).
    static result Read(const Tizen::Base::String& path, long long limit, std::string& bytes);

    CVKFileBytes() = delete;
};
