/*
 * Tests SettingInfo listeners and Sim::DeviceWatch against device changes the tool makes from
 * another process. Events come only while the test runs the main event loop, never during the tool
 * call itself. RecordingListener reads the language settings inside its callback to show that the
 * new value is already readable then. The fixture's TearDown removes both listeners before
 * DeviceFixture::TearDown disarms the watch and resets the loop.
 */
#include "DeviceFixture.h"

#include <Tizen/Locales.h>
#include <Tizen/System.h>

#include <vector>

using namespace Tizen::Base;
using namespace Tizen::Locales;
using namespace Tizen::System;

namespace {

// The full key; callbacks report changes under this form, not the short "Language".
const wchar_t* const kLanguageKey = L"http://tizen.org/setting/locale.language";

// Records each change with the language values read inside the callback.
struct RecordingListener : ISettingEventListener {
    std::vector<std::wstring> keys;
    std::vector<std::wstring> languages;  // locale.language read during the callback
    std::vector<std::wstring> codes;      // "Language" read during the callback
    // The key is copied at once, since the callback only borrows it.
    void OnSettingChanged(String& key) override {
        keys.push_back(key.ToStdWString());
        String value, code;
        SettingInfo::GetValue(kLanguageKey, value);
        SettingInfo::GetValue(L"Language", code);
        languages.push_back(value.ToStdWString());
        codes.push_back(code.ToStdWString());
    }
};

}  // namespace

class SettingInfoTest : public DeviceFixture {
protected:
    void TearDown() override {
        // Results ignored: a test may never have added this listener, or may have removed it
        // already.
        SettingInfo::RemoveSettingEventListener(first);
        SettingInfo::RemoveSettingEventListener(second);
        DeviceFixture::TearDown();
    }
    // Members of the fixture, so they stay alive until TearDown has removed them.
    RecordingListener first, second;
};

TEST_F(SettingInfoTest, LanguageChangeByTheToolArrivesOnTheLoopWithTheFullKey) {
    ASSERT_EQ(SettingInfo::AddSettingEventListener(first), E_SUCCESS);
    ASSERT_EQ(SettingInfo::AddSettingEventListener(second), E_SUCCESS);
    // The same object cannot be added twice.
    EXPECT_EQ(SettingInfo::AddSettingEventListener(first), E_OBJ_ALREADY_EXIST);
    ASSERT_EQ(SettingInfo::RemoveSettingEventListener(second), E_SUCCESS);
    // Removing it a second time reports it as not found.
    EXPECT_EQ(SettingInfo::RemoveSettingEventListener(second), E_OBJ_NOT_FOUND);

    RunToolJson("set language=kor_KR");
    // The tool has returned, but without a loop run nothing has been delivered yet.
    EXPECT_TRUE(first.keys.empty());  // delivered by the loop, not behind the program's back
    // Runs the loop until the first event, for up to 5000 ms.
    ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([&] { return !first.keys.empty(); }, 5000));
    EXPECT_TRUE(Sim::EventLoop::Main().RunUntilIdle());  // the device watch has read every change

    ASSERT_EQ(first.keys.size(), 1u);
    EXPECT_EQ(first.keys[0], kLanguageKey);
    EXPECT_EQ(String(first.keys[0].c_str()).CompareTo(String(kLanguageKey)), 0);
    EXPECT_EQ(first.languages[0], L"kor_KR");  // the new value is readable in the callback
    // "Language" gives only the three-letter language code of kor_KR.
    EXPECT_EQ(first.codes[0], L"kor");
    // Removed before the change, so it hears nothing.
    EXPECT_TRUE(second.keys.empty());

    // A fact that is not a setting raises nothing; the device name is a setting of its own.
    RunToolJson("set mcc=262 \"device_name=Kim's phone\"");
    // mcc raises no event, so the count reaches 2 through the device name alone.
    ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([&] { return first.keys.size() == 2; }, 5000));
    EXPECT_TRUE(Sim::EventLoop::Main().RunUntilIdle());  // the device watch has read every change
    ASSERT_EQ(first.keys.size(), 2u);
    EXPECT_EQ(first.keys[1], L"http://tizen.org/setting/device_name");
    String name;
    ASSERT_EQ(SettingInfo::GetValue(L"http://tizen.org/setting/device_name", name), E_SUCCESS);
    EXPECT_EQ(name, String(L"Kim's phone"));
}

TEST_F(SettingInfoTest, WifiFactChangesReachDeviceWatchSubscribers) {
    struct Change {
        std::string key, oldValue, newValue;
    };
    std::vector<Change> changes;
    // The id is kept to unsubscribe before changes goes out of scope.
    const int id = Sim::DeviceWatch::Subscribe([&](const std::string& k, const std::string& o, const std::string& n) {
        changes.push_back({k, o, n});
    });
    RunToolJson("set wifi=off wifi_connected_ssid=");
    RunToolJson("set wifi=on wifi_connected_ssid=HomeNet");
    ASSERT_TRUE(Sim::EventLoop::Main().RunUntil(
        [&] { return !changes.empty() && changes.back().newValue == "HomeNet"; }, 5000));
    Sim::DeviceWatch::Unsubscribe(id);
    // Each changed fact once per observed change, old and new value given; nothing else.
    ASSERT_FALSE(changes.empty());
    for (const Change& c : changes) {
        EXPECT_TRUE(c.key == "wifi" || c.key == "wifi_connected_ssid") << c.key;
        EXPECT_NE(c.oldValue, c.newValue);
    }
    EXPECT_EQ(changes.back().key, "wifi_connected_ssid");
    // The last change is the SSID going from the "" of the first command to HomeNet.
    EXPECT_EQ(changes.back().oldValue, "");
}

TEST_F(SettingInfoTest, LanguageValuesAgreeForEveryAvailableLocale) {
    LocaleManager manager;
    ASSERT_EQ(manager.Construct(), E_SUCCESS);
    std::unique_ptr<Collection::IList> locales(manager.GetAvailableLocalesN());
    ASSERT_NE(locales, nullptr);
    for (int i = 0; i < locales->GetCount(); ++i) {
        const auto* available = static_cast<const Locale*>(locales->GetAt(i));
        const std::string text = available->ToString().ToUtf8();
        // Each available locale's text is used as the language fact, e.g. "kor_KR".
        ASSERT_TRUE(Sim::Device::SetFact("language", text));
        String language, code;
        ASSERT_EQ(SettingInfo::GetValue(kLanguageKey, language), E_SUCCESS);
        ASSERT_EQ(SettingInfo::GetValue(L"Language", code), E_SUCCESS);
        const Locale system = manager.GetSystemLocale();
        EXPECT_EQ(language.ToUtf8(), text);
        // For kor_KR: the code is "kor", the language starts with "kor_" and ends with the country
        // "KR".
        EXPECT_EQ(code, system.GetLanguageCodeString()) << text;
        EXPECT_EQ(code.GetLength(), 3) << text;
        EXPECT_TRUE(language.StartsWith(code + L"_")) << text;
        EXPECT_TRUE(language.EndsWith(system.GetCountryCodeString())) << text;
    }
}

TEST_F(SettingInfoTest, WatchComesBackAfterLoopResetAndDeviceRecreation) {
    ASSERT_EQ(SettingInfo::AddSettingEventListener(first), E_SUCCESS);
    // After the reset and the recreation the old watch is gone, so Arm must come after create to
    // watch the new folder.
    Sim::EventLoop::Main().Reset();  // forgets the loop's fd watch
    RunToolJson("create");           // removes the watched folder and makes it again
    ASSERT_TRUE(Sim::DeviceWatch::Arm());
    RunToolJson("set language=eng_US");
    // The listener added before the reset still gets the change once the watch is armed again.
    ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([&] { return !first.keys.empty(); }, 5000));
    EXPECT_EQ(first.keys[0], kLanguageKey);
    EXPECT_EQ(first.languages[0], L"eng_US");
}
