#pragma once
// A batch of writes to the registry file at one path, made on one thread, that
// reaches the file in one piece. While it is open, CVKRegistryAccess and the UI
// program's registry functions called on its thread for its path work on the
// batch's contents instead of the file: reads answer from them, writes and
// removals change them, and nothing is flushed. Close then changes the file once:
// - changes without a removal of the file are merged into the file like any
//   Registry flush (other writers' keys stay);
// - a removal of the file followed by new contents replaces the whole file;
// - a removal with nothing written after it removes the file.
// So another program reading the file sees the state before the batch or after
// it, never a part, and a batch that ends in a removal (a rolled-back road)
// leaves no file. A batch still open when it is destroyed is closed then.
#include <Tizen/Base/Result.h>
#include <Tizen/Base/String.h>

#include <memory>
#include <string>

namespace Tizen { namespace Io {
class Registry;
}}  // namespace Tizen::Io

class CVKRegistryBatch {
public:
    // pHead starts its log lines (see CVKRegistryAccess).
    CVKRegistryBatch(const Tizen::Base::String& path, const char* pHead);
    ~CVKRegistryBatch();
    CVKRegistryBatch(const CVKRegistryBatch&) = delete;
    CVKRegistryBatch& operator=(const CVKRegistryBatch&) = delete;

    // Writes the batch to the file (see above); E_SUCCESS or the failure of the write, after
    // which the file is as it was. Later calls return the first one's result.
    result Close();

    // The innermost open batch of the calling thread for path (compared as the callers name
    // it: the UI program names the file by its data path); null when there is none.
    static CVKRegistryBatch* Find(const Tizen::Base::String& path);

    // The registry to read path through: the open batch's contents when it holds them,
    // else own constructed read only on the file. The failure of either.
    static result OpenToRead(const Tizen::Base::String& path, Tizen::Io::Registry& own,
                             const Tizen::Io::Registry*& pRegistry);
    // The registry to change path through: the open batch's contents (inBatch; Close
    // flushes them), else own constructed "a+" on the file, which the caller flushes.
    static result OpenToWrite(const Tizen::Base::String& path, Tizen::Io::Registry& own,
                              Tizen::Io::Registry*& pRegistry, bool& inBatch);

    // The contents to change in place of a registry constructed "a+" on the file (loaded
    // from the file the first time, empty after a removal); flushed by Close only.
    result Edit(Tizen::Io::Registry*& pRegistry);
    // The contents to read in place of the file: E_SUCCESS with pRegistry null when the
    // batch has not touched the file (read the file itself), E_FILE_NOT_FOUND when the
    // batch removed it and wrote nothing since.
    result Read(const Tizen::Io::Registry*& pRegistry) const;
    // The file's removal, done when the batch closes.
    void RemoveFile();

private:
    Tizen::Base::String __path;
    std::string __head;
    std::unique_ptr<Tizen::Io::Registry> __pRegistry;  // the contents once edited
    bool __removed = false;                            // the file was removed in the batch
    bool __changed = false;                            // Edit was called since the last removal
    bool __closed = false;
    result __closeResult = E_SUCCESS;
    CVKRegistryBatch* __pOuter = nullptr;  // the batch open before this one on this thread
};
