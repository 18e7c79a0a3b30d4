#pragma once
// Log tags of the classes both programs carry. The UI program's tags are the
// default; the service switches to its own at start (UseServiceLogTags).

struct CVKLogTags {
    const char* program;         // "[VKApp]" / "[VKService]"
    const char* locker;          // "[VKApp][CML]" / "[VKService][CML]"
    const char* configuration;   // "[VKApp][VKC]" / "[VKService][VKSC]"
    const char* accountManager;  // "[VKApp][VKAM]" / "[VKService][VKSAM]"
};

const CVKLogTags& GetLogTags();
void UseServiceLogTags();
void UseAppLogTags();
