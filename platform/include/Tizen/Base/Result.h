#pragma once
// Result codes. 0 is success; every failure has the high bit set and a name
// that GetErrorMessage returns. E_FAILURE is exactly 0x80000000 and no other
// code shares that value: callers compare against it numerically.
#include <cstdint>

typedef std::uint32_t result;

constexpr result E_SUCCESS = 0x00000000u;
constexpr result E_FAILURE = 0x80000000u;
constexpr result E_INVALID_ARG = 0x80000001u;
constexpr result E_OUT_OF_MEMORY = 0x80000002u;
constexpr result E_INVALID_STATE = 0x80000003u;
constexpr result E_OUT_OF_RANGE = 0x80000004u;
constexpr result E_OBJ_NOT_FOUND = 0x80000005u;
constexpr result E_OBJ_ALREADY_EXIST = 0x80000006u;
constexpr result E_NUM_FORMAT = 0x80000007u;
constexpr result E_FILE_NOT_FOUND = 0x80000008u;
constexpr result E_FILE_ALREADY_EXIST = 0x80000009u;
constexpr result E_END_OF_FILE = 0x8000000Au;
constexpr result E_ILLEGAL_ACCESS = 0x8000000Bu;
constexpr result E_SECTION_NOT_FOUND = 0x8000000Cu;
constexpr result E_KEY_NOT_FOUND = 0x8000000Du;
constexpr result E_SECTION_ALREADY_EXIST = 0x8000000Eu;
constexpr result E_KEY_ALREADY_EXIST = 0x8000000Fu;
constexpr result E_PARSING_FAILED = 0x80000010u;
constexpr result E_INVALID_FORMAT = 0x80000011u;
constexpr result E_TIMEOUT = 0x80000012u;
constexpr result E_NETWORK_UNAVAILABLE = 0x80000013u;
constexpr result E_CONNECTION_FAILED = 0x80000014u;
constexpr result E_SYSTEM = 0x80000015u;
constexpr result E_UNSUPPORTED_OPERATION = 0x80000016u;
constexpr result E_INVALID_OPERATION = 0x80000017u;
constexpr result E_UNDERFLOW = 0x80000018u;
constexpr result E_OVERFLOW = 0x80000019u;
constexpr result E_IO = 0x8000001Au;
constexpr result E_STORAGE_FULL = 0x8000001Bu;
constexpr result E_OPERATION_CANCELED = 0x8000001Cu;
constexpr result E_NOT_RESPONDING = 0x8000001Du;
constexpr result E_CERTIFICATE_VERIFICATION_FAILED = 0x8000001Eu;
constexpr result E_HOST_NOT_FOUND = 0x8000001Fu;
constexpr result E_NETWORK_FAILED = 0x80000020u;
constexpr result E_INVALID_SESSION = 0x80000021u;
constexpr result E_INVALID_TRANSACTION = 0x80000022u;
constexpr result E_INVALID_DATA = 0x80000023u;
constexpr result E_MAX_EXCEEDED = 0x80000024u;
constexpr result E_IN_PROGRESS = 0x80000025u;
constexpr result E_APP_NOT_INSTALLED = 0x80000026u;
constexpr result E_PRIVILEGE_DENIED = 0x80000027u;
constexpr result E_UNSUPPORTED_FORMAT = 0x80000028u;
constexpr result E_DATA_NOT_ENOUGH = 0x80000029u;
constexpr result E_ILLEGAL_OBJECT = 0x8000002Au;
constexpr result E_KEY_NOT_REGISTERED = 0x8000002Bu;

inline bool IsFailed(result r) { return (r & 0x80000000u) != 0; }

// The code's name ("E_KEY_ALREADY_EXIST"); "E_UNKNOWN" for a code it does not know.
const char* GetErrorMessage(result r);

// Per-thread last result. Every ...N call sets it.
result GetLastResult();
void SetLastResult(result r);
