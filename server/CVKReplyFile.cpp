/*
 * Stores one server reply as it arrives. Open removes any earlier file, creates a new one and
 * clears all state. Append then checks each chunk against the size limit, copies it into memory
 * and writes and flushes it. Two flags record what went wrong: __refused marks a reply over the
 * limit, and __damaged marks a file that no longer matches the reply. Once the file is damaged,
 * later chunks go to memory only. DiscardPart removes a damaged file, and Close flushes and closes
 * without removing it.
 */
#include "CVKReplyFile.h"

#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Io/File.h>

using namespace Tizen::Base;
using namespace Tizen::Io;

CVKReplyFile::CVKReplyFile(const char* pLogTag)
    : __pLogTag(pLogTag), __written(0), __maxSize(DEFAULT_MAX_SIZE), __refused(false), __damaged(false) {}

CVKReplyFile::~CVKReplyFile() { Close(); }

result CVKReplyFile::Open(const String& path) {
    // Any file still open from an earlier reply is flushed and closed first.
    Close();
    __path = path;
    __written = 0;
    __refused = false;
    __damaged = false;
    __received.clear();
    if (File::IsFileExist(path)) {
        if (IsFailed(File::Remove(path))) {
            AppLogException("%s Fail to remove previous file", __pLogTag);
        }
    }
    std::unique_ptr<File> pFile(new (std::nothrow) File());
    if (pFile == nullptr) {
        AppLogException("%s Fail to create File instance", __pLogTag);
        return E_FAILURE;
    }
    if (IsFailed(pFile->Construct(path, "w+"))) {
        // The reply will not be stored: it is still received, into memory only.
        if (!path.IsEmpty()) __damaged = true;
        return E_FAILURE;
    }
    __pFile = std::move(pFile);
    return E_SUCCESS;
}

void CVKReplyFile::Close() {
    if (__pFile != nullptr) {
        // What could not be written has been reported already; closing adds nothing.
        static_cast<void>(Flush());
        __pFile.reset();
    }
}

void CVKReplyFile::Overwrite() {
    bool removed = false;
    if (File::IsFileExist(__path)) {
        if (IsFailed(File::Remove(__path))) {
            AppLogException("%s Fail to remove previous file", __pLogTag);
        } else {
            removed = true;
        }
    }
    __pFile.reset();
    __written = 0;
    __refused = false;
    __damaged = false;
    __received.clear();
    std::unique_ptr<File> pFile(new (std::nothrow) File());
    // All state is cleared before the new file is made. The file is kept open only when an old one
    // was actually removed.
    if (pFile == nullptr || IsFailed(pFile->Construct(__path, "w+"))) {
        return;
    }
    if (removed) {
        __pFile = std::move(pFile);
    }
}

result CVKReplyFile::Append(const ByteBuffer& chunk) {
    if (__refused) {
        return E_OUT_OF_RANGE;
    }
    if (__pFile == nullptr && !__damaged) {
        return E_SUCCESS;  // no reply file: the chunk is dropped
    }
    // Only the unread bytes count; for example, position 0 and limit 4096 give a size of 4096.
    const long long size = chunk.GetLimit() - chunk.GetPosition();
    // The limit counts bytes already taken plus this chunk. For example, with 9000 written, a
    // 2000-byte chunk and a 10000-byte limit, the chunk is refused.
    if (__written + size > __maxSize) {
        AppLogException("%s Reply larger than %lld bytes refused", __pLogTag, __maxSize);
        __refused = true;
        // Start the file again empty: no reader may take a cut-off reply for a whole one.
        __pFile.reset();
        std::unique_ptr<File> pFile(new (std::nothrow) File());
        if (pFile != nullptr && !IsFailed(pFile->Construct(__path, "w+"))) {
            pFile->Flush();
        }
        __received.clear();
        return E_OUT_OF_RANGE;
    }
    const byte* pBytes = chunk.GetPointer();
    if (pBytes != nullptr && size > 0) {
        // GetPointer gives the buffer's start, so the copy begins at the position offset.
        __received.append(reinterpret_cast<const char*>(pBytes) + chunk.GetPosition(), static_cast<size_t>(size));
    }
    if (__damaged) {
        // The file lacks an earlier chunk already: nothing later makes it the reply.
        __written += size;
        return E_FAILURE;
    }
    result r = __pFile->Write(chunk);
    if (IsFailed(r)) {
        AppLogException("%s Fail to write response file - %s", __pLogTag, GetErrorMessage(r));
        __damaged = true;
        return r;
    }
    __written += size;
    // Flushing after every chunk makes a failed flush show up as soon as it happens, and marks the
    // reply damaged.
    return Flush();
}

result CVKReplyFile::Flush() {
    if (__pFile == nullptr) {
        return E_SUCCESS;
    }
    const result r = __pFile->Flush();
    if (IsFailed(r)) {
        AppLogException("%s Fail to Flush", __pLogTag);
        __damaged = true;
    }
    return r;
}

void CVKReplyFile::DiscardPart() {
    // A whole reply, or one with no path, has no partial file to remove.
    if (!__damaged || __path.IsEmpty()) {
        return;
    }
    // The file is closed before it is removed.
    __pFile.reset();
    if (File::IsFileExist(__path) && IsFailed(File::Remove(__path))) {
        AppLogException("%s Fail to remove the part of the reply written", __pLogTag);
    }
}
