#include "CVKRegistryBatch.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Io/Registry.h>

using Tizen::Base::String;
using Tizen::Io::Registry;

namespace {

// The innermost open batch of this thread; each batch links to the one open before it.
thread_local CVKRegistryBatch* gpInnermost = nullptr;

}  // namespace

CVKRegistryBatch::CVKRegistryBatch(const String& path, const char* pHead)
    : __path(path), __head(pHead != nullptr ? pHead : ""), __pOuter(gpInnermost) {
    gpInnermost = this;
}

CVKRegistryBatch::~CVKRegistryBatch() { static_cast<void>(Close()); }

CVKRegistryBatch* CVKRegistryBatch::Find(const String& path) {
    for (CVKRegistryBatch* pBatch = gpInnermost; pBatch != nullptr; pBatch = pBatch->__pOuter) {
        if (pBatch->__path == path) {
            return pBatch;
        }
    }
    return nullptr;
}

// The registry to read path through: the open batch's contents when it has them, else
// reg constructed read-only on the file.
result CVKRegistryBatch::OpenToRead(const String& path, Registry& reg, const Registry*& pReg) {
    pReg = &reg;
    if (CVKRegistryBatch* pBatch = CVKRegistryBatch::Find(path)) {
        const Registry* pHeld = nullptr;
        const result r = pBatch->Read(pHeld);
        if (IsFailed(r)) {
            return r;
        }
        if (pHeld != nullptr) {
            pReg = pHeld;
            return E_SUCCESS;
        }
    }
    return reg.Construct(path, "r");
}

// The registry to change path through: the open batch's contents (flushed when the batch
// closes), else reg constructed on the file ("a+"), which the caller flushes.
result CVKRegistryBatch::OpenToWrite(const String& path, Registry& reg, Registry*& pReg, bool& inBatch) {
    inBatch = false;
    if (CVKRegistryBatch* pBatch = CVKRegistryBatch::Find(path)) {
        inBatch = true;
        return pBatch->Edit(pReg);
    }
    pReg = &reg;
    return reg.Construct(path, "a+");
}

result CVKRegistryBatch::Edit(Registry*& pRegistry) {
    pRegistry = nullptr;
    if (__closed) {
        return E_INVALID_STATE;
    }
    if (!__pRegistry) {
        std::unique_ptr<Registry> pOpened(new Registry());
        result r = pOpened->Construct(__path, "a+");
        if (IsFailed(r)) {
            return r;
        }
        if (__removed) {
            // What the file held before the removal is not part of the new contents.
            r = pOpened->RemoveAllSections();
            if (IsFailed(r)) {
                return r;
            }
        }
        __pRegistry = std::move(pOpened);
    }
    __changed = true;
    pRegistry = __pRegistry.get();
    return E_SUCCESS;
}

result CVKRegistryBatch::Read(const Registry*& pRegistry) const {
    pRegistry = nullptr;
    if (__removed && !__changed) {
        return E_FILE_NOT_FOUND;
    }
    pRegistry = __pRegistry.get();
    return E_SUCCESS;
}

void CVKRegistryBatch::RemoveFile() {
    if (__closed) {
        return;
    }
    __removed = true;
    __changed = false;
    if (__pRegistry) {
        static_cast<void>(__pRegistry->RemoveAllSections());
    }
}

result CVKRegistryBatch::Close() {
    if (__closed) {
        return __closeResult;
    }
    __closed = true;
    // Unlinked first, so that the writes below go to the file.
    for (CVKRegistryBatch** ppLink = &gpInnermost; *ppLink != nullptr; ppLink = &(*ppLink)->__pOuter) {
        if (*ppLink == this) {
            *ppLink = __pOuter;
            break;
        }
    }
    result r = E_SUCCESS;
    if (__changed) {
        r = __pRegistry->Flush();
        if (IsFailed(r)) {
            AppLogException("%sRegistryAddItem() Flush Failed!", __head.c_str());
        }
    } else if (__removed) {
        __pRegistry.reset();
        r = Registry::Remove(__path);
        if (r == E_FILE_NOT_FOUND) {
            r = E_SUCCESS;
        }
        if (IsFailed(r)) {
            AppLogException("%s reg.Remove==error", __head.c_str());
        }
    }
    __pRegistry.reset();
    __closeResult = r;
    return r;
}
