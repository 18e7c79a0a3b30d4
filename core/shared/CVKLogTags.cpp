/*
 * A pointer selects the UI program's or the service's tag set; the Use functions switch it and
 * GetLogTags reads it.
 */
#include "CVKLogTags.h"

namespace {

const CVKLogTags kAppTags = {"[VKApp]", "[VKApp][CML]", "[VKApp][VKC]", "[VKApp][VKAM]"};
const CVKLogTags kServiceTags = {"[VKService]", "[VKService][CML]", "[VKService][VKSC]", "[VKService][VKSAM]"};
const CVKLogTags* gTags = &kAppTags;

}  // namespace

const CVKLogTags& GetLogTags() { return *gTags; }
void UseServiceLogTags() { gTags = &kServiceTags; }
void UseAppLogTags() { gTags = &kAppTags; }
