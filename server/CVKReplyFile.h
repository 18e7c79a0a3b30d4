#pragma once
// The reply file of one server request: created afresh (readable by the
// package only) when the request is made, then filled chunk by chunk. A reply
// that would grow past the size limit is refused: nothing more is written and
// the file is emptied, so a reader never sees a cut-off reply. What was received
// is also kept in memory (within the same limit) until the next request, so that a
// reply whose file could not be written (a full disk) is still known as received.
#include <Sim/ReplyLimit.h>
#include <Tizen/Base/String.h>

#include <memory>
#include <string>

namespace Tizen {
namespace Base {
class ByteBuffer;
}
namespace Io {
class File;
}
}  // namespace Tizen

class CVKReplyFile {
public:
    // The largest reply kept by default (the legal texts are the largest replies).
    static constexpr long long DEFAULT_MAX_SIZE = Sim::kMaxReplyBytes;

    explicit CVKReplyFile(const char* pLogTag);
    ~CVKReplyFile();
    CVKReplyFile(const CVKReplyFile&) = delete;
    CVKReplyFile& operator=(const CVKReplyFile&) = delete;

    // Removes a file at path (a failed removal is logged and ignored) and
    // creates it empty, mode "w+". E_FAILURE when it cannot be created; the
    // object then has no open file, and a reply received for a path that was
    // given is kept in memory only and is not whole.
    result Open(const Tizen::Base::String& path);
    // Closes the file (it stays on disk).
    void Close();
    // Removes the file and creates it again, as Open does, but keeps no file
    // open when there was none to remove or the removal failed.
    void Overwrite();
    bool IsOpen() const { return __pFile != nullptr; }
    const Tizen::Base::String& GetPath() const { return __path; }

    // Appends the chunk's bytes between position and limit and flushes. When
    // the reply would pass the limit, the file is emptied, the reply marked
    // refused and E_OUT_OF_RANGE returned; later chunks are dropped. Without an
    // open file the chunk is dropped (E_SUCCESS), unless the file could not be
    // made. A failed write or flush is logged and returned, and the reply is then
    // not whole (IsWhole); later chunks are only kept in memory.
    result Append(const Tizen::Base::ByteBuffer& chunk);
    // Flushes the open file (E_SUCCESS without one); a failure leaves the reply not whole.
    result Flush();
    bool IsRefused() const { return __refused; }
    // False once a chunk could not be written or flushed: what the file holds is not the
    // reply the server sent, and no reader may take it for one.
    bool IsWhole() const { return !__damaged; }
    // The reply's bytes as received (whole unless refused), written or not.
    const std::string& GetReceived() const { return __received; }
    // Removes a file that does not hold the whole reply, so that no reader takes a part of
    // it for the reply; what was received stays in memory.
    void DiscardPart();
    long long GetWrittenSize() const { return __written; }
    void SetMaxSize(long long maxSize) { __maxSize = maxSize; }

private:
    const char* __pLogTag;
    Tizen::Base::String __path;
    std::unique_ptr<Tizen::Io::File> __pFile;
    long long __written;
    long long __maxSize;
    bool __refused;
    bool __damaged;
    std::string __received;
};
