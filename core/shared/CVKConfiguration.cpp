/*
 * Keeps the program's settings in one registry section of an INI file in the home folder, and runs
 * an optional debug log file. CreateInstance makes the singleton under ControlManagerLocker.
 * Initialize then puts the INI in place, opens the registry, and turns the log on when the
 * debug-log setting reads YES. Each setting maps to the key "JX" plus its number. The log file and
 * its on flag are static.
 */
#include "CVKConfiguration.h"

#include "CVKLogTags.h"
#include "ControlManagerLocker.h"
#include "PrefixSqelog.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Io/File.h>
#include <Tizen/Io/Registry.h>

#include <cstdarg>
#include <cstdio>
#include <new>

using namespace Tizen::Base;
using namespace Tizen::Io;

namespace {
const wchar_t* const kSection = L"JXConfigSection";
const wchar_t* const kWorkingCopy = L"/Home/JXConfig.ini";
const wchar_t* const kShippedCopy = L"/Res/JXConfig.ini";
const wchar_t* const kDebugLog = L"/Home/DebugLog.txt";
}  // namespace

CVKConfiguration* CVKConfiguration::__pCVKConfiguration = nullptr;
File* CVKConfiguration::__logFile = nullptr;
bool CVKConfiguration::__isLogOn = false;

// If this allocation fails, __pRegistry stays null. Initialize, GetFromRegistry and SaveToRegistry
// each test for null, so reads and writes then fail instead of crashing.
CVKConfiguration::CVKConfiguration() : __pRegistry(new (std::nothrow) Registry()) { VK_LOG_ENTRY(); }

CVKConfiguration::~CVKConfiguration() {
    VK_LOG_ENTRY();
    delete __pRegistry;
}

result CVKConfiguration::CreateInstance() {
    VK_LOG_ENTRY();
    ControlManagerLocker locker;
    if (__pCVKConfiguration == nullptr) {
        __pCVKConfiguration = new (std::nothrow) CVKConfiguration();
        if (__pCVKConfiguration == nullptr) {
            AppLogException("%s new __pCVKConfiguration() Failed!", GetLogTags().configuration);
            return E_FAILURE;
        }
    }
    return E_SUCCESS;
}

CVKConfiguration* CVKConfiguration::GetInstance() { return __pCVKConfiguration; }

void CVKConfiguration::Destroy() {
    VK_LOG_ENTRY();
    delete __pCVKConfiguration;
    __pCVKConfiguration = nullptr;
}

void CVKConfiguration::Initialize() {
    VK_LOG_ENTRY();
    const char* tag = GetLogTags().configuration;
    if (__pRegistry == nullptr) {
        return;
    }
    bool opened = false;
    // On first run the shipped file is copied without overwriting. Only a copy result of exactly
    // E_FAILURE builds a new file with the section and keys JX0 to JX6. Any other failure falls
    // through to opening the working copy as it stands.
    if (!File::IsFileExist(kWorkingCopy)) {
        result r = File::Copy(kShippedCopy, kWorkingCopy, false);
        if (r == E_FAILURE) {
            r = __pRegistry->Construct(kWorkingCopy, true);
            if (r == E_FAILURE) {
                AppLogException("%s Initialize Fail to construct configuration", tag);
                return;
            }
            opened = true;
            r = __pRegistry->AddSection(kSection);
            if (r == E_FAILURE) {
                AppLogException("%s Initialize Fail to Add Section", tag);
                return;
            }
            for (int i = 0; i <= 6; ++i) {
                String name;
                name.Format(8, L"JX%d", i);
                __pRegistry->AddValue(kSection, name, String(L" "));
            }
        }
    }
    // This is skipped only when the new file was just constructed above, so the registry is never
    // constructed twice.
    if (!opened) {
        result r = __pRegistry->Construct(kWorkingCopy, true);
        if (IsFailed(r)) {
            AppLogException("%s Initialize Fail to construct configuration", tag);
            return;
        }
    }
    __pRegistry->Flush();

    String value;
    // The read's result is ignored: a missing key leaves value empty, which turns the log off.
    // ToUpperCase lets "yes" or "Yes" count as YES.
    GetFromRegistry(CJX_CONFIG_PARAM_DEBUG_LOG, value);
    value.ToUpperCase();
    if (value.Equals(String(L"YES"), true)) {
        __isLogOn = true;
        CreateLogFile();
    } else {
        __isLogOn = false;
    }
}

// Key 3 gives the name "JX3", the same scheme as the JX0 to JX6 names written for a new file.
result CVKConfiguration::MakeKeyName(ECJXUtilConfigParam key, String& name) {
    name.Clear();
    result r = name.Append(L"JX");
    if (!IsFailed(r)) {
        r = name.Append(static_cast<int>(key));
    }
    return r;
}

result CVKConfiguration::GetFromRegistry(ECJXUtilConfigParam key, String& value) {
    VK_LOG_ENTRY();
    String name;
    MakeKeyName(key, name);
    String read;
    result r = __pRegistry != nullptr ? __pRegistry->GetValue(kSection, name, read) : E_FAILURE;
    if (IsFailed(r)) {
        AppLogException("%s GetFromRegistry Fail to get registry value key = %d", GetLogTags().configuration,
                        static_cast<int>(key));
        return E_FAILURE;
    }
    // Trimming turns the single-space placeholder, written for empty values by SaveToRegistry and
    // for new keys by Initialize, back into empty text.
    read.Trim();
    value = read;
    return E_SUCCESS;
}

result CVKConfiguration::SaveToRegistry(ECJXUtilConfigParam key, String& value) {
    VK_LOG_ENTRY();
    String name;
    result r = MakeKeyName(key, name);
    if (IsFailed(r)) {
        AppLogException("%s Failed: %s", GetLogTags().program, GetErrorMessage(r));
        return r;
    }
    String copy(value);
    if (copy.IsEmpty()) {
        copy = L" ";
    }
    if (__pRegistry == nullptr) {
        return E_FAILURE;
    }
    r = __pRegistry->SetValue(kSection, name, copy);
    if (IsFailed(r)) {
        return r;
    }
    // The file is flushed on every save so the value reaches disk at once; a flush failure is not
    // reported.
    __pRegistry->Flush();
    return E_SUCCESS;
}

result CVKConfiguration::CreateLogFile() {
    VK_LOG_ENTRY();
    if (File::IsFileExist(kDebugLog)) {
        if (IsFailed(File::Remove(kDebugLog))) {
            AppLogException("%s CreateLogFile Fail to remove previous file", GetLogTags().configuration);
        }
    }
    // Deleting first closes a log file opened by an earlier call. A failed open also turns logging
    // off, so printfLog then writes to the platform log only.
    delete __logFile;
    __logFile = new (std::nothrow) File();
    if (__logFile == nullptr || IsFailed(__logFile->Construct(kDebugLog, L"w+"))) {
        __isLogOn = false;
        delete __logFile;
        __logFile = nullptr;
        return E_FAILURE;
    }
    return E_SUCCESS;
}

void CVKConfiguration::printfLog(const char* format, ...) {
    if (format == nullptr) {
        return;
    }
    // Bounded: at most 1023 bytes reach the log; longer texts are cut.
    char buffer[1024];
    va_list ap;
    va_start(ap, format);
    // vsnprintf cuts the text to the buffer and ends it with a zero byte, so the length taken
    // below is at most 1023.
    std::vsnprintf(buffer, sizeof buffer, format, ap);
    va_end(ap);
    const char* tag = GetLogTags().configuration;
    AppLog("%s printfLog %s", tag, buffer);
    // The file gets the message only while logging is on. It is flushed after each message so the
    // file is current if the program stops.
    if (__isLogOn && __logFile != nullptr) {
        result r = __logFile->Write(buffer, std::char_traits<char>::length(buffer));
        if (IsFailed(r)) {
            AppLogException("%s printfLog Fail to write response file - %s", tag, GetErrorMessage(r));
        }
        if (IsFailed(__logFile->Flush())) {
            AppLogException("%s printfLog Fail to Flush", tag);
        }
    }
}

void CVKConfiguration::DeleteLog() {
    VK_LOG_ENTRY();
    if (__isLogOn && File::IsFileExist(kDebugLog)) {
        if (IsFailed(File::Remove(kDebugLog))) {
            AppLogException("%s DeleteLog Fail to remove previous file", GetLogTags().configuration);
        }
    }
}
