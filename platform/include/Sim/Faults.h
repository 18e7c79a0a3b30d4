#pragma once
// Injected failures: a test makes a named stand-in call fail with a chosen
// code. Call names are "Class::Method" (e.g. "File::Copy", "Registry::Flush",
// "SystemInfo::GetValue:ScreenWidth").
#include <Tizen/Base/Result.h>
#include <string>

namespace Sim {

void InjectFailure(const std::string& call, result code, int times = 1);  // times < 0: always
void ClearInjectedFailures();
// E_SUCCESS when nothing is injected for this call; otherwise the code (and one use is spent).
result TakeInjectedFailure(const char* call);

}  // namespace Sim
