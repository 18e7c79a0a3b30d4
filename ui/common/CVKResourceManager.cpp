/*
 * Maps indexes in a static table of resource names to bitmaps through the application's
 * AppResource, or to geometry values by Variant conversion. Every lookup goes through GetEntry,
 * which checks the index against the table bounds.
 */
#include "CVKResourceManager.h"

#include "PrefixSqelog.h"

#include <Tizen/App/App.h>
#include <Tizen/App/AppResource.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Graphics/Bitmap.h>

using Tizen::Base::String;
using Tizen::Ui::Variant;

namespace {

Tizen::App::AppResource* GetAppResource() {
    // Null when there is no App instance, which is why each caller checks before using the
    // resource.
    Tizen::App::App* pApp = Tizen::App::App::GetInstance();
    return pApp != nullptr ? pApp->GetAppResource() : nullptr;
}

}  // namespace

// Entries past the 30 listed names are value-initialized Variants.
const Variant CVKResourceManager::__resourceIcon[RESOURCE_COUNT] = {
    L"00_list_process_01.png", L"00_list_process_02.png", L"00_list_process_03.png", L"00_list_process_04.png",
    L"00_list_process_05.png", L"00_list_process_06.png", L"00_list_process_07.png", L"00_list_process_08.png",
    L"00_list_process_09.png", L"00_list_process_10.png", L"00_list_process_11.png", L"00_list_process_12.png",
    L"00_list_process_13.png", L"00_list_process_14.png", L"00_list_process_15.png", L"00_list_process_16.png",
    L"00_list_process_17.png", L"00_list_process_18.png", L"00_list_process_19.png", L"00_list_process_20.png",
    L"00_list_process_21.png", L"00_list_process_22.png", L"00_list_process_23.png", L"00_list_process_24.png",
    L"00_list_process_25.png", L"00_list_process_26.png", L"00_list_process_27.png", L"00_list_process_28.png",
    L"00_list_process_29.png", L"00_list_process_30.png",
    // 30 to 49 hold no value.
};

CVKResourceManager::CVKResourceManager() { VK_LOG_ENTRY(); }

CVKResourceManager::~CVKResourceManager() { VK_LOG_ENTRY(); }

const Variant& CVKResourceManager::GetEntry(int index) {
    if (index < 0 || index >= RESOURCE_COUNT) {
        // Returning the static null Variant keeps the returned reference valid for an index
        // outside the table.
        return Variant::NULL_VARIANT;
    }
    return __resourceIcon[index];
}

Tizen::Graphics::Bitmap* CVKResourceManager::GetBitmapN(int index, bool status) {
    VK_LOG_ENTRY();
    Tizen::App::AppResource* pResource = GetAppResource();
    if (pResource == nullptr) {
        AppLogException("[VKApp][VKB32] Unable to get app resource.");
        return nullptr;
    }
    const String name = GetEntry(index).ToString();
    // The name is logged before the empty check, so lookups that yield nothing still appear in the
    // log.
    AppLog("[VKApp][VKRM] GetBitmapN : %ls status[%d]", name.GetPointer(), status ? 1 : 0);
    // An empty name returns null without asking the resource.
    if (name.IsEmpty()) {
        return nullptr;
    }
    return pResource->GetBitmapN(name);
}

String CVKResourceManager::GetString(const String& id) {
    VK_LOG_ENTRY();
    String text;
    Tizen::App::AppResource* pResource = GetAppResource();
    if (pResource == nullptr) {
        AppLogException("[VKApp][VKRM] Unable to get resource instance.");
        return text;
    }
    // The result code is not checked; the text is returned as this call left it.
    pResource->GetString(id, text);
    return text;
}

Tizen::Graphics::Rectangle CVKResourceManager::GetBounds(int index) {
    VK_LOG_ENTRY();
    // GetBounds, GetPosition and GetSize share GetEntry's bounds check and differ only in the
    // conversion applied.
    return GetEntry(index).ToRectangle();
}

Tizen::Graphics::Point CVKResourceManager::GetPosition(int index) {
    VK_LOG_ENTRY();
    return GetEntry(index).ToPoint();
}

Tizen::Graphics::Dimension CVKResourceManager::GetSize(int index) {
    VK_LOG_ENTRY();
    return GetEntry(index).ToDimension();
}
