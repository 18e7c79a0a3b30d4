#pragma once
// A file on the device. Every path is mapped through Sim::Device::MapPath:
// "/opt/...", "/Home/" and "/Res/" name files inside the device root; a path
// that would leave the root is refused with E_ILLEGAL_ACCESS. Files this class
// creates are readable by their owner only (0600).
#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>
#include <Tizen/Io/FileSeekPosition.h>

#include <cstdio>

namespace Tizen { namespace Io {

class FileAttributes;

class File : public Tizen::Base::Object {
public:
    File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() override;  // closes the file

    // Modes as fopen: "r", "r+", "w", "w+", "a", "a+" (a trailing or inner 'b' is ignored).
    // E_FILE_NOT_FOUND when "r"/"r+" names a missing file or the folder is missing,
    // E_ILLEGAL_ACCESS when the path is refused or permission is denied, or when a mode that
    // writes finds a link (symbolic or hard) or anything but a regular file at the name (nothing
    // is created or changed then; see Sim/PlainFile.h),
    // E_INVALID_ARG for an unknown mode or a folder, E_INVALID_STATE when already constructed.
    result Construct(const Tizen::Base::String& filePath, const Tizen::Base::String& openMode);
    result Construct(const Tizen::Base::String& filePath, const char* pOpenMode);
    result Construct(const Tizen::Base::String& filePath, const Tizen::Base::String& openMode,
                     bool createParentDirectories);

    // One line per call, its "\n" kept (the last line may have none), decoded as UTF-8
    // (malformed bytes become U+FFFD). E_END_OF_FILE when nothing is left.
    result Read(Tizen::Base::String& buffer);
    // Fills buffer from its position up to its limit; the position advances by the bytes
    // read. E_END_OF_FILE when nothing is left.
    result Read(Tizen::Base::ByteBuffer& buffer);
    // Returns the number of bytes read; the last result is E_END_OF_FILE when none were.
    int Read(void* buffer, int length);

    result Write(const Tizen::Base::String& buffer);      // UTF-8, no terminator
    result Write(const Tizen::Base::ByteBuffer& buffer);  // position..limit
    result Write(const void* buffer, int length);

    result Flush();
    int Tell() const;                                     // -1 on failure
    result Seek(FileSeekPosition position, long offset);  // E_OUT_OF_RANGE before the start
    result Truncate(int length);
    Tizen::Base::String GetName() const;  // the path as given

    static bool IsFileExist(const Tizen::Base::String& filePath);
    static result Remove(const Tizen::Base::String& filePath);  // E_FILE_NOT_FOUND when missing
    // E_FILE_NOT_FOUND for a missing source, E_FILE_ALREADY_EXIST when failIfExist and the
    // destination exists. The copy is made in a temporary file and renamed into place.
    static result Copy(const Tizen::Base::String& srcFilePath, const Tizen::Base::String& destFilePath,
                       bool failIfExist);
    static result Move(const Tizen::Base::String& oldFilePath, const Tizen::Base::String& newFilePath);
    static result GetAttributes(const Tizen::Base::String& filePath, FileAttributes& attribute);
    static Tizen::Base::String GetFileName(const Tizen::Base::String& filePath);
    static Tizen::Base::String GetFileExtension(const Tizen::Base::String& filePath);

private:
    std::FILE* __pFile = nullptr;
    Tizen::Base::String __path;
    bool __readable = false;
    bool __writable = false;
};

}}  // namespace Tizen::Io
