/*
 * Opens platform files as stdio streams and offers line, buffer and raw reads and writes, plus
 * static path operations. Construct parses a fopen-style mode, maps the path, opens a descriptor
 * through Sim::PlainFile, and wraps it with fdopen. The stream is set only after a full success
 * and is closed by the destructor. Every Write overload funnels into Write(const void*, int). Copy
 * writes through Sim::AtomicFile and commits only after a complete read. Several calls first
 * return any result injected through Sim::TakeInjectedFailure.
 */
#include <Tizen/Io/File.h>
#include <Tizen/Io/FileAttributes.h>

#include <Sim/AtomicFile.h>
#include <Sim/Faults.h>
#include <Sim/PlainFile.h>
#include <Sim/Utf8.h>

#include "IoPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

using namespace Tizen::Base;

namespace Tizen { namespace Io {

namespace {

// Open flags plus whether the mode allows reading and writing; the two booleans drive the access
// checks in Read, Write and Truncate.
struct OpenMode {
    int flags;
    bool readable;
    bool writable;
};

bool ParseMode(const std::string& text, OpenMode& mode) {
    std::string m;
    // Every 'b' is dropped wherever it appears, so "rb+", "r+b" and "br+" all parse as "r+".
    for (char c : text)
        if (c != 'b') m += c;
    if (m == "r")
        mode = {O_RDONLY, true, false};
    else if (m == "r+")
        mode = {O_RDWR, true, true};
    else if (m == "w")
        mode = {O_WRONLY | O_CREAT | O_TRUNC, false, true};
    else if (m == "w+")
        mode = {O_RDWR | O_CREAT | O_TRUNC, true, true};
    else if (m == "a")
        mode = {O_WRONLY | O_CREAT | O_APPEND, false, true};
    else if (m == "a+")
        mode = {O_RDWR | O_CREAT | O_APPEND, true, true};
    else
        return false;
    return true;
}

// Rebuilds the stdio mode for fdopen from the flags; fdopen's "w" does not truncate, so truncation
// happens only once, in the open.
const char* StdioMode(const OpenMode& mode) {
    if (mode.flags & O_APPEND) return mode.readable ? "a+" : "a";
    if (mode.flags & O_TRUNC) return mode.readable ? "w+" : "w";
    return mode.writable ? "r+" : "r";
}

}  // namespace

File::File() = default;

File::~File() {
    // fclose flushes buffered writes; any error from it is lost here.
    if (__pFile) std::fclose(__pFile);
}

result File::Construct(const String& filePath, const String& openMode) { return Construct(filePath, openMode, false); }

result File::Construct(const String& filePath, const char* pOpenMode) {
    if (!pOpenMode) return E_INVALID_ARG;
    return Construct(filePath, String(pOpenMode), false);
}

result File::Construct(const String& filePath, const String& openMode, bool createParentDirectories) {
    // A live stream marks the object as constructed, so a failed Construct can be retried.
    if (__pFile) return E_INVALID_STATE;
    if (result r = Sim::TakeInjectedFailure("File::Construct")) return r;
    OpenMode mode;
    if (!ParseMode(openMode.ToUtf8(), mode)) return E_INVALID_ARG;
    std::string path;
    if (result r = Internal::MapIoPath(filePath, path)) return r;
    // Parents are created only for modes that can create the file; a failure here is ignored and
    // surfaces from the open.
    if (createParentDirectories && (mode.flags & O_CREAT)) {
        std::error_code ec;
        const auto parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    }
    // A file is never one planted at its name: no link, only a regular file (Sim::PlainFile),
    // and a FIFO is not waited on, whether it is written or only read.
    const int fd = mode.writable ? Sim::PlainFile::Open(path, mode.flags, 0600) : Sim::PlainFile::OpenToRead(path);
    if (fd < 0) {
        const int err = errno;
        if (err == ELOOP || err == EMLINK || err == EPERM) return E_ILLEGAL_ACCESS;  // refused
        return Internal::ResultFromErrno(err);  // a folder: E_INVALID_ARG
    }
    std::FILE* f = ::fdopen(fd, StdioMode(mode));
    if (!f) {
        const int err = errno;
        ::close(fd);
        return Internal::ResultFromErrno(err);
    }
    // Fields change only after fdopen succeeds, so on any failure the object stays unconstructed.
    __pFile = f;
    __path = filePath;
    __readable = mode.readable;
    __writable = mode.writable;
    return E_SUCCESS;
}

// Reads one line byte by byte up to and including '\n'; the newline is kept, a last line without
// one is still returned, and invalid UTF-8 is decoded leniently.
result File::Read(String& buffer) {
    if (!__pFile) return E_INVALID_STATE;
    if (!__readable) return E_ILLEGAL_ACCESS;
    std::string line;
    int c;
    while ((c = std::fgetc(__pFile)) != EOF) {
        line += static_cast<char>(c);
        if (c == '\n') break;
    }
    if (std::ferror(__pFile)) {
        // The error flag is cleared so a later call can try again.
        std::clearerr(__pFile);
        return E_IO;
    }
    if (line.empty()) return E_END_OF_FILE;
    buffer = String(Sim::Utf8ToWideLenient(line.data(), line.size()).c_str());
    return E_SUCCESS;
}

result File::Read(ByteBuffer& buffer) {
    if (!__pFile) return E_INVALID_STATE;
    if (!__readable) return E_ILLEGAL_ACCESS;
    // Reads at most the buffer's remaining space; a short read is a success carrying fewer bytes.
    const int want = buffer.GetRemaining();
    if (want <= 0) return E_INVALID_ARG;
    std::vector<unsigned char> data(static_cast<std::size_t>(want));
    const std::size_t n = std::fread(data.data(), 1, data.size(), __pFile);
    if (n == 0) {
        if (std::ferror(__pFile)) {
            std::clearerr(__pFile);
            return E_IO;
        }
        return E_END_OF_FILE;
    }
    // The buffer receives exactly the bytes read, and SetArray's result becomes the call's result.
    return buffer.SetArray(data.data(), 0, static_cast<int>(n));
}

// Returns the byte count and reports status only through SetLastResult; 0 means an error or end of
// file.
int File::Read(void* buffer, int length) {
    if (!__pFile) {
        SetLastResult(E_INVALID_STATE);
        return 0;
    }
    if (!__readable) {
        SetLastResult(E_ILLEGAL_ACCESS);
        return 0;
    }
    if (!buffer || length <= 0) {
        SetLastResult(E_INVALID_ARG);
        return 0;
    }
    const std::size_t n = std::fread(buffer, 1, static_cast<std::size_t>(length), __pFile);
    if (n == 0) {
        const bool err = std::ferror(__pFile);
        // The end-of-file flag is cleared too, so data appended later can still be read.
        std::clearerr(__pFile);
        SetLastResult(err ? E_IO : E_END_OF_FILE);
        return 0;
    }
    SetLastResult(E_SUCCESS);
    return static_cast<int>(n);
}

result File::Write(const String& buffer) {
    const std::string bytes = buffer.ToUtf8();
    // An empty string writes nothing and succeeds on any open file without checking write access.
    if (bytes.empty()) return __pFile ? E_SUCCESS : E_INVALID_STATE;
    return Write(bytes.data(), static_cast<int>(bytes.size()));
}

result File::Write(const ByteBuffer& buffer) {
    // Only the bytes from position to limit are written; the buffer's position is not advanced.
    const int len = buffer.GetLimit() - buffer.GetPosition();
    if (len <= 0) return __pFile ? E_SUCCESS : E_INVALID_STATE;
    return Write(buffer.GetPointer() + buffer.GetPosition(), len);
}

result File::Write(const void* buffer, int length) {
    if (!__pFile) return E_INVALID_STATE;
    if (!__writable) return E_ILLEGAL_ACCESS;
    // A zero length passes through and succeeds without writing.
    if (!buffer || length < 0) return E_INVALID_ARG;
    if (result r = Sim::TakeInjectedFailure("File::Write")) return r;
    const std::size_t n = std::fwrite(buffer, 1, static_cast<std::size_t>(length), __pFile);
    // On a short write errno is mapped, and the error flag is cleared so later writes are
    // attempted afresh.
    if (n != static_cast<std::size_t>(length)) {
        const int err = errno;
        std::clearerr(__pFile);
        return Internal::ResultFromErrno(err);
    }
    return E_SUCCESS;
}

result File::Flush() {
    if (!__pFile) return E_INVALID_STATE;
    if (result r = Sim::TakeInjectedFailure("File::Flush")) return r;
    if (std::fflush(__pFile) != 0) return Internal::ResultFromErrno(errno);
    return E_SUCCESS;
}

int File::Tell() const {
    if (!__pFile) {
        SetLastResult(E_INVALID_STATE);
        return -1;
    }
    const long pos = std::ftell(__pFile);
    SetLastResult(pos < 0 ? E_IO : E_SUCCESS);
    // A failed ftell returns -1 with E_IO.
    return pos < 0 ? -1 : static_cast<int>(pos);
}

result File::Seek(FileSeekPosition position, long offset) {
    if (!__pFile) return E_INVALID_STATE;
    int whence;
    switch (position) {
        case FILESEEKPOSITION_BEGIN: whence = SEEK_SET; break;
        case FILESEEKPOSITION_CURRENT: whence = SEEK_CUR; break;
        case FILESEEKPOSITION_END: whence = SEEK_END; break;
        default: return E_INVALID_ARG;
    }
    // fseek fails with EINVAL, for example, for a position before the start, which is reported as
    // E_OUT_OF_RANGE.
    if (std::fseek(__pFile, offset, whence) != 0) return errno == EINVAL ? E_OUT_OF_RANGE : E_IO;
    return E_SUCCESS;
}

result File::Truncate(int length) {
    if (!__pFile) return E_INVALID_STATE;
    if (!__writable) return E_ILLEGAL_ACCESS;
    if (length < 0) return E_INVALID_ARG;
    // Buffered writes are flushed first so they land before the size changes; the stream offset
    // stays where it was.
    if (std::fflush(__pFile) != 0) return Internal::ResultFromErrno(errno);
    if (::ftruncate(::fileno(__pFile), length) != 0) return Internal::ResultFromErrno(errno);
    return E_SUCCESS;
}

// Returns the path as passed to Construct, not the mapped host path.
String File::GetName() const { return __path; }

bool File::IsFileExist(const String& filePath) {
    std::string path;
    if (Internal::MapIoPath(filePath, path) != E_SUCCESS) {
        SetLastResult(E_ILLEGAL_ACCESS);
        return false;
    }
    SetLastResult(E_SUCCESS);
    // True for any kind of entry, folders included.
    return ::access(path.c_str(), F_OK) == 0;
}

result File::Remove(const String& filePath) {
    if (result r = Sim::TakeInjectedFailure("File::Remove")) return r;
    std::string path;
    if (result r = Internal::MapIoPath(filePath, path)) return r;
    struct stat st;
    // lstat and unlink act on a link itself, never its target; only folders are refused.
    if (::lstat(path.c_str(), &st) != 0) return Internal::ResultFromErrno(errno);
    if (S_ISDIR(st.st_mode)) return E_INVALID_ARG;
    if (::unlink(path.c_str()) != 0) return Internal::ResultFromErrno(errno);
    return E_SUCCESS;
}

result File::Copy(const String& srcFilePath, const String& destFilePath, bool failIfExist) {
    if (result r = Sim::TakeInjectedFailure("File::Copy")) return r;
    std::string src, dst;
    if (result r = Internal::MapIoPath(srcFilePath, src)) return r;
    if (result r = Internal::MapIoPath(destFilePath, dst)) return r;
    // The source is read as every file is: a link or anything but a regular file at its name is
    // refused, a FIFO never waited on.
    const int in = Sim::PlainFile::OpenToRead(src);
    if (in < 0) {
        const int err = errno;
        if (err == ELOOP || err == EPERM) return E_ILLEGAL_ACCESS;
        return Internal::ResultFromErrno(err);  // a folder: E_INVALID_ARG
    }
    // Checked before anything is written; Commit(false) below keeps a file that appears after this
    // check.
    if (failIfExist && ::access(dst.c_str(), F_OK) == 0) {
        ::close(in);
        return E_FILE_ALREADY_EXIST;
    }
    Sim::AtomicFile out(dst);  // 0600
    result r = out.Open();
    char buf[65536];
    // The loop ends at end of file, on a read error, or when Append fails; EINTR retries the read.
    while (r == E_SUCCESS) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r = Internal::ResultFromErrno(errno);
            break;
        }
        if (n == 0) break;
        r = out.Append(buf, static_cast<std::size_t>(n));
    }
    ::close(in);
    // Without failIfExist the copy replaces the destination; with it, a file that appeared
    // meanwhile stays.
    if (r == E_SUCCESS) r = out.Commit(!failIfExist);
    return r;
}

result File::Move(const String& oldFilePath, const String& newFilePath) {
    if (result r = Sim::TakeInjectedFailure("File::Move")) return r;
    std::string from, to;
    if (result r = Internal::MapIoPath(oldFilePath, from)) return r;
    if (result r = Internal::MapIoPath(newFilePath, to)) return r;
    // Any kind of entry can be moved; rename fails across file systems and that errno is mapped.
    if (::access(from.c_str(), F_OK) != 0) return E_FILE_NOT_FOUND;
    if (::access(to.c_str(), F_OK) == 0) return E_FILE_ALREADY_EXIST;
    if (::rename(from.c_str(), to.c_str()) != 0) return Internal::ResultFromErrno(errno);
    return E_SUCCESS;
}

result File::GetAttributes(const String& filePath, FileAttributes& attribute) {
    if (result r = Sim::TakeInjectedFailure("File::GetAttributes")) return r;
    std::string path;
    if (result r = Internal::MapIoPath(filePath, path)) return r;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return Internal::ResultFromErrno(errno);
    // Hidden is judged from the mapped path's last component.
    const std::string name = std::filesystem::path(path).filename().string();
    attribute.Set(static_cast<long long>(st.st_size), S_ISDIR(st.st_mode), !name.empty() && name[0] == '.',
                  ::access(path.c_str(), W_OK) != 0, st.st_mtime, st.st_atime);
    return E_SUCCESS;
}

String File::GetFileName(const String& filePath) {
    const std::wstring& p = filePath.ToStdWString();
    // The text after the last '/': "a/b.txt" gives "b.txt", and "a/b/" gives an empty name.
    const std::size_t slash = p.rfind(L'/');
    return String((slash == std::wstring::npos ? p : p.substr(slash + 1)).c_str());
}

String File::GetFileExtension(const String& filePath) {
    const std::wstring name = GetFileName(filePath).ToStdWString();
    // The text after the last '.' of the name: "x.tar.gz" gives "gz", ".profile" gives "profile",
    // and a name with no dot gives an empty String.
    const std::size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos) return String();
    return String(name.substr(dot + 1).c_str());
}

}}  // namespace Tizen::Io
