/*
 * Reads a file into a std::string in 16 KB chunks. It fails as soon as the accumulated size would
 * exceed the limit, so at most limit bytes are ever held.
 */
#include "CVKFileBytes.h"

#include <Tizen/Io/File.h>

using Tizen::Base::String;
using Tizen::Io::File;

result CVKFileBytes::Read(const String& path, long long limit, std::string& bytes) {
    bytes.clear();
    File file;
    result r = file.Construct(path, "r");
    if (IsFailed(r)) {
        return r;
    }
    char chunk[16 * 1024];
    for (;;) {
        const int n = file.Read(chunk, static_cast<int>(sizeof chunk));
        // A read of zero or fewer bytes ends the loop. Only E_END_OF_FILE counts as a clean
        // finish; any other last result, E_SUCCESS included, becomes a failure (E_IO when nothing
        // failed) and the bytes are cleared.
        if (n <= 0) {
            r = GetLastResult();
            break;
        }
        // With a limit of 20000, the first 16384-byte chunk fits, and a second chunk of more than
        // 3616 bytes fails. A file of exactly limit bytes still succeeds, because its last read
        // returns end of file.
        if (static_cast<long long>(bytes.size()) + n > limit) {
            r = E_MAX_EXCEEDED;
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    if (r == E_END_OF_FILE) {
        return E_SUCCESS;
    }
    bytes.clear();
    return IsFailed(r) ? r : E_IO;
}
