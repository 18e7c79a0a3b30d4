/*
 * Checks that SystemInfo and SystemTime answer from the simulated device. Facts set with a tool
 * command are read back under long URI keys and, for screen width, a short name as well. Unknown
 * or wrongly typed keys fail and leave the output alone, and an injected failure affects one call
 * only. The current time follows a fixed test clock that can be advanced, or the machine's UTC
 * clock once that is cleared.
 */
#include "DeviceFixture.h"

#include <Tizen/System.h>

#include <chrono>

using namespace Tizen::Base;
using namespace Tizen::System;

using SystemInfoTest = DeviceFixture;

TEST_F(SystemInfoTest, ValuesComeFromTheDeviceFacts) {
    // One command sets several facts at once, and every read below depends on it having run first.
    RunToolJson(
        "set model=VK-A1 platform_name=Tizen platform_version=2.3.1 duid=ABCDEF0123 back_key=false "
        "screen_width=480");
    String text;
    ASSERT_EQ(SystemInfo::GetValue(L"http://tizen.org/system/model_name", text), E_SUCCESS);
    EXPECT_EQ(text, String(L"VK-A1"));
    ASSERT_EQ(SystemInfo::GetValue(L"http://tizen.org/system/platform.name", text), E_SUCCESS);
    EXPECT_EQ(text, String(L"Tizen"));
    ASSERT_EQ(SystemInfo::GetValue(L"http://tizen.org/system/duid", text), E_SUCCESS);
    EXPECT_EQ(text, String(L"ABCDEF0123"));
    EXPECT_EQ(SystemInfo::GetPlatformVersion(), String(L"2.3.1"));
    bool back = true;
    ASSERT_EQ(SystemInfo::GetValue(L"http://tizen.org/feature/input.keys.back", back), E_SUCCESS);
    EXPECT_FALSE(back);
    int width = 0;
    ASSERT_EQ(SystemInfo::GetValue(L"ScreenWidth", width), E_SUCCESS);
    EXPECT_EQ(width, 480);
    width = 0;
    // The same width is served under the short name and the feature URI, so both keys must map to
    // one fact.
    ASSERT_EQ(SystemInfo::GetValue(L"http://tizen.org/feature/screen.width", width), E_SUCCESS);
    EXPECT_EQ(width, 480);

    // Unknown keys, and keys asked with the wrong type, leave the value alone.
    text = L"kept";
    EXPECT_EQ(SystemInfo::GetValue(L"http://tizen.org/system/nothing", text), E_OBJ_NOT_FOUND);
    // ScreenWidth holds an int, so asking for it as a String fails the same way an unknown key
    // does.
    EXPECT_EQ(SystemInfo::GetValue(L"ScreenWidth", text), E_OBJ_NOT_FOUND);
    EXPECT_EQ(text, String(L"kept"));
}

TEST_F(SystemInfoTest, ScreenWidthCanBeFailedWithAChosenCode) {
    // Two codes are used to show that the call returns whichever code was injected, not a fixed
    // failure.
    for (const result code : {E_FAILURE, E_SYSTEM}) {
        Sim::InjectFailure("SystemInfo::GetValue:ScreenWidth", code);
        int width = -7;
        const result r = SystemInfo::GetValue(L"ScreenWidth", width);
        EXPECT_EQ(r, code);
        if (code == E_FAILURE) {
            EXPECT_EQ(r, 0x80000000u);
        }
        // The failed call must not write its output, so the sentinel -7 survives.
        EXPECT_EQ(width, -7);
        // One failure was injected: the next call reads the device again.
        EXPECT_EQ(SystemInfo::GetValue(L"ScreenWidth", width), E_SUCCESS);
        // This test sets no screen_width, so 720 is the device's width before any tool command.
        EXPECT_EQ(width, 720);
    }
}

TEST_F(SystemInfoTest, CurrentTimeIsUtcFromTheTestClock) {
    std::int64_t ms = 0;
    // The leap day exercises the date conversion; the assert stops the test if the conversion is
    // refused.
    ASSERT_TRUE(Sim::Clock::UtcToUnixMs(2024, 2, 29, 13, 5, 9, ms));
    // The extra 250 ms must come back in GetMillisecond, not roll into the seconds.
    Sim::Clock::SetFixedTime(ms + 250);
    DateTime first;
    ASSERT_EQ(SystemTime::GetCurrentTime(first), E_SUCCESS);
    EXPECT_EQ(first.GetYear(), 2024);
    EXPECT_EQ(first.GetMonth(), 2);
    EXPECT_EQ(first.GetDay(), 29);
    EXPECT_EQ(first.GetHour(), 13);
    EXPECT_EQ(first.GetMinute(), 5);
    EXPECT_EQ(first.GetSecond(), 9);
    EXPECT_EQ(first.GetMillisecond(), 250);

    Sim::Clock::Advance(1500);
    DateTime second;
    ASSERT_EQ(SystemTime::GetCurrentTime(second), E_SUCCESS);
    // Advancing by 1500 moves the ticks by 1500, which shows that DateTime ticks count
    // milliseconds here.
    EXPECT_EQ(second.GetTicks() - first.GetTicks(), 1500);

    // Without the test clock the time is the machine's UTC time.
    Sim::Clock::ClearFixedTime();
    DateTime epoch;
    // Subtracting the epoch's ticks turns a DateTime into Unix milliseconds, which can then be
    // compared with the chrono bounds.
    ASSERT_EQ(epoch.SetValue(1970, 1, 1), E_SUCCESS);
    // Bounds from the same precise clock (std::time may read a coarse one that lags by a few
    // milliseconds, so a reading just past a second would fall behind its "after").
    const auto unixMs = [] {
        using namespace std::chrono;
        return static_cast<long long>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
    };
    const long long before = unixMs();
    DateTime real;
    ASSERT_EQ(SystemTime::GetCurrentTime(real), E_SUCCESS);
    const long long after = unixMs();
    EXPECT_GE(real.GetTicks() - epoch.GetTicks(), before);
    EXPECT_LE(real.GetTicks() - epoch.GetTicks(), after);
}
