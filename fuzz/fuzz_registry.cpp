// The registry file ("JXRegistry.ini") as any process on the device may have left it.
// Property: what the reader keeps, the writer accepts, writes and reads back the same; what
// one process keeps of the file follows the file as it is rewritten in place.
#include "FuzzDevice.h"

#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Io/Registry.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using Tizen::Io::Registry;

namespace {

using Contents = std::vector<std::tuple<std::string, std::string, std::string>>;  // section, key, value

// Every section (with an empty key for the section itself) and value, in file order.
Contents Read(const Registry& reg) {
    Contents out;
    std::unique_ptr<IList> sections(reg.GetAllSectionNamesN());
    for (int i = 0; sections && i < sections->GetCount(); ++i) {
        const String& section = *static_cast<const String*>(sections->GetAt(i));
        out.emplace_back(section.ToUtf8(), std::string(), std::string());
        std::unique_ptr<IList> keys(reg.GetAllEntryNamesN(section));
        for (int k = 0; keys && k < keys->GetCount(); ++k) {
            const String& key = *static_cast<const String*>(keys->GetAt(k));
            String value;
            if (reg.GetValue(section, key, value) != E_SUCCESS) Fuzz::FuzzDevice::Fail("a listed key has no value");
            out.emplace_back(section.ToUtf8(), key.ToUtf8(), value.ToUtf8());
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = Fuzz::FuzzDevice::DataPath() + "JXRegistry.ini";
    static const std::string copyPath = Fuzz::FuzzDevice::DataPath() + "Copy.ini";
    if (!Fuzz::FuzzDevice::WriteFile(path, data, size)) return 0;

    Registry reg;
    if (reg.Construct(String(path.c_str()), "a+") != E_SUCCESS)
        Fuzz::FuzzDevice::Fail("an existing file does not open");
    const Contents kept = Read(reg);

    // Given to the writer's own calls, every name and value is accepted (the writer checks
    // them in memory), and what it writes of them reads back the same.
    {
        Registry copy;
        if (copy.Construct(String(copyPath.c_str()), "w") != E_SUCCESS) Fuzz::FuzzDevice::Fail("copy");
        for (const auto& [section, key, value] : kept) {
            const result r = key.empty()
                                 ? copy.AddSection(String(section.c_str()))
                                 : copy.AddValue(String(section.c_str()), String(key.c_str()), String(value.c_str()));
            if (r != E_SUCCESS) Fuzz::FuzzDevice::Fail("the writer refuses what the reader kept");
        }
        if (Read(copy) != kept) Fuzz::FuzzDevice::Fail("the writer holds other contents than the reader kept");
        if (copy.Flush() != E_SUCCESS) Fuzz::FuzzDevice::Fail("flush of the copy");
        Registry written;
        if (written.Construct(String(copyPath.c_str()), "r") != E_SUCCESS || Read(written) != kept)
            Fuzz::FuzzDevice::Fail("the written copy does not read back the same");
    }
    // A flush without changes leaves the file as it is, which reads the same.
    if (reg.Flush() != E_SUCCESS) Fuzz::FuzzDevice::Fail("flush");
    Registry again;
    if (again.Construct(String(path.c_str()), "r") != E_SUCCESS || Read(again) != kept)
        Fuzz::FuzzDevice::Fail("the flushed file does not read back the same");
    return 0;
}
