// The simulated device: path mapping, device facts, creation, and libxml2
// reading a file through its absolute device path.
#include <Sim/Device.h>

#include "TestDevice.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Uses the shared fixture unchanged; its device member is the device these tests inspect.
class DeviceTest : public VarnekTest::DeviceTest {};

// Device paths under /opt, /Home and /Res go into the root, with /Home to the data folder and /Res
// to the res folder. Dot segments and doubled slashes are folded. Host paths and relative paths
// come back as given. "/optional" is not taken as "/opt", so the prefix must be a whole component.
// Any path that climbs out of the root is refused.
TEST_F(DeviceTest, PathMapping) {
    const std::string root = device.Root();
    const std::string data = root + "/opt/apps/q7rm21vx9k/data/";
    struct Case {
        std::string in;
        bool ok;
        std::string out;
    } cases[] = {
        {"/opt/apps/q7rm21vx9k/data/JXRegistry.ini", true, data + "JXRegistry.ini"},
        {"/opt/usr/media/Others/zud_service.prop", true, root + "/opt/usr/media/Others/zud_service.prop"},
        {"/Home/DebugLog.txt", true, data + "DebugLog.txt"},
        {"/Res/JXConfig.ini", true, root + "/opt/apps/q7rm21vx9k/res/JXConfig.ini"},
        {data + "JXRegistry.ini", true, data + "JXRegistry.ini"},  // mapping twice is harmless
        {"/opt/apps/./q7rm21vx9k//data/../data/x", true, data + "x"},
        {"/tmp/elsewhere.txt", true, "/tmp/elsewhere.txt"},
        {"relative.tmp", true, "relative.tmp"},
        {"/optional/x", true, "/optional/x"},
        {"/opt/../../etc/passwd", false, ""},
        {"/Home/../../../../../etc/passwd", false, ""},
        {"/Res/../../../../../../..", false, ""},
        {root + "/../elsewhere", false, ""},
        {root + "/opt/../../elsewhere", false, ""},
    };
    // out starts as a sentinel, so a refusal that still wrote to it fails the second check.
    for (const auto& c : cases) {
        std::string out = "untouched";
        EXPECT_EQ(c.ok, Sim::Device::MapPath(c.in, out)) << c.in;
        EXPECT_EQ(c.ok ? c.out : "untouched", out) << c.in;
    }
    std::string mapped;
    // A mapped path maps to itself, so mapping twice changes nothing.
    ASSERT_TRUE(Sim::Device::MapPath(cases[0].out, mapped));
    EXPECT_EQ(cases[0].out, mapped);
}

// With no root, device paths are refused and out is left alone, while host paths still pass. Only
// EXPECT checks come before the root is set back, so the reset runs even when one fails.
TEST_F(DeviceTest, NoRootRefusesDevicePaths) {
    Sim::Device::SetRoot("");
    std::string out = "untouched";
    EXPECT_FALSE(Sim::Device::MapPath("/opt/usr/media/Others/zud_service.prop", out));
    EXPECT_FALSE(Sim::Device::MapPath("/Home/x", out));
    EXPECT_EQ("untouched", out);
    EXPECT_TRUE(Sim::Device::MapPath("/tmp/x", out));
    Sim::Device::SetRoot(device.Root());
}

// Create makes these folders and packages.ini under the root, and sets DataPath to the data folder
// with a trailing slash.
TEST_F(DeviceTest, CreateLaysOutTheDeviceWithDefaultFacts) {
    for (const char* dir :
         {"opt/apps/q7rm21vx9k/data", "opt/apps/q7rm21vx9k/res", "opt/usr/media/Others", "ca", "run", "db"})
        EXPECT_TRUE(std::filesystem::is_directory(device.Path(dir))) << dir;
    EXPECT_TRUE(std::filesystem::is_regular_file(device.Path("packages.ini")));
    EXPECT_EQ(device.Root() + "/opt/apps/q7rm21vx9k/data/", Sim::Device::DataPath());
    // The running apps' sockets and logs are the user's alone, whatever the umask.
    EXPECT_EQ(std::filesystem::perms::owner_all,
              std::filesystem::status(device.Path("run")).permissions() & std::filesystem::perms::all);

    // Each fact reads back as exactly this string; an unknown name gives the fallback argument.
    const std::pair<const char*, const char*> facts[] = {
        {"sim_present", "true"},
        {"mcc", "450"},
        {"mnc", "5"},
        {"imei", "356938035643809"},
        {"meid", ""},
        {"cdma", "false"},
        {"model", "VK-Z910"},
        {"screen_width", "720"},
        {"language", "eng_GB"},
        {"device_name", "Varnek Phone"},
        {"wifi", "on"},
        {"developer_mode", "true"},
    };
    for (const auto& f : facts) EXPECT_EQ(f.second, Sim::Device::GetFact(f.first)) << f.first;
    EXPECT_EQ("fallback", Sim::Device::GetFact("no_such_fact", "fallback"));
}

// SetFact writes through to device.ini and changes only the named fact. It refuses a value with a
// line break and a name with "=", since either would add a second key to the file. The refused
// calls leave mcc and developer_mode as they were.
TEST_F(DeviceTest, SetFactPersistsAndRefusesLineBreaks) {
    ASSERT_TRUE(Sim::Device::SetFact("mcc", "262"));
    ASSERT_TRUE(Sim::Device::SetFact("wifi_connected_ssid", "Home Net"));
    EXPECT_EQ("262", Sim::Device::GetFact("mcc"));
    EXPECT_EQ("Home Net", Sim::Device::GetFact("wifi_connected_ssid"));
    EXPECT_EQ("5", Sim::Device::GetFact("mnc"));  // others untouched

    EXPECT_FALSE(Sim::Device::SetFact("mcc", "1\ndeveloper_mode=false"));
    EXPECT_FALSE(Sim::Device::SetFact("a=b", "1"));
    EXPECT_EQ("262", Sim::Device::GetFact("mcc"));
    EXPECT_EQ("true", Sim::Device::GetFact("developer_mode"));

    std::ifstream ini(device.Path("device.ini"));
    std::string text((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
    // The newline on each side proves that mcc=262 is a whole line of its own.
    EXPECT_NE(std::string::npos, text.find("\nmcc=262\n"));
}

// Create refuses the file-system root and any non-empty folder that is not a device, and leaves
// their contents alone. An existing device is wiped, so old.txt goes, and device.ini is written
// again.
TEST_F(DeviceTest, CreateWipesOnlyAnEmptyFolderOrADevice) {
    const std::string other = device.Path("not-a-device");
    std::filesystem::create_directories(other);
    std::ofstream(other + "/precious.txt") << "keep";
    EXPECT_FALSE(Sim::Device::Create(other));
    EXPECT_TRUE(std::filesystem::exists(other + "/precious.txt"));
    EXPECT_FALSE(Sim::Device::Create("/"));

    std::ofstream(device.Path("opt/apps/q7rm21vx9k/data/old.txt")) << "x";
    ASSERT_TRUE(Sim::Device::Create(device.Root()));  // a device is reset
    EXPECT_FALSE(std::filesystem::exists(device.Path("opt/apps/q7rm21vx9k/data/old.txt")));
    EXPECT_TRUE(std::filesystem::exists(device.Path("device.ini")));
}

// The list is read at every command a UI driver takes; whatever replaces the file is what the
// next read shows, even a file of the same size written in the same instant.
TEST_F(DeviceTest, TheUiDriverClientsAreWhatTheFileHoldsNowAsItIsReplaced) {
    const std::string file = device.Path("ui-driver-clients");
    // The list Create writes is not empty, and two reads give the same list.
    const std::vector<std::string> made = Sim::Device::UiDriverClients();
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made, Sim::Device::UiDriverClients());

    ASSERT_TRUE(Sim::Device::AddUiDriverClient("/opt/tools/one"));
    std::vector<std::string> expected = made;
    expected.push_back("/opt/tools/one");
    EXPECT_EQ(expected, Sim::Device::UiDriverClients());

    // Another file of the same length put in its place, as another process would.
    std::string text;
    for (const std::string& client : made) text += client + "\n";
    // The new text is written beside the list and renamed over it, so the swap happens in one
    // step. Both reads must then give the new list.
    std::ofstream(file + ".next") << text << "/opt/tools/two\n";
    ASSERT_EQ(0, ::rename((file + ".next").c_str(), file.c_str()));
    // "/opt/tools/two" has the same length as "/opt/tools/one", so only the last entry differs.
    expected.back() = "/opt/tools/two";
    EXPECT_EQ(expected, Sim::Device::UiDriverClients());
    EXPECT_EQ(expected, Sim::Device::UiDriverClients());

    // A link in its place is not followed; no file is no client.
    std::ofstream(device.Path("elsewhere")) << text;
    ASSERT_EQ(0, ::unlink(file.c_str()));
    ASSERT_EQ(0, ::symlink(device.Path("elsewhere").c_str(), file.c_str()));
    EXPECT_TRUE(Sim::Device::UiDriverClients().empty());
    ASSERT_EQ(0, ::unlink(file.c_str()));
    EXPECT_TRUE(Sim::Device::UiDriverClients().empty());

    // Writing the original lines back gives exactly the clients Create made.
    std::ofstream(file) << text;
    EXPECT_EQ(made, Sim::Device::UiDriverClients());
}

TEST_F(DeviceTest, Libxml2ReadsTheDeviceFileByItsAbsolutePath) {
    // After registering, libxml2 opens an absolute device path from inside the root, as the parse
    // below shows.
    Sim::Device::RegisterXmlPathMapping();
    Sim::Device::RegisterXmlPathMapping();  // idempotent
    std::ofstream(device.Path("opt/usr/media/Others/zud_service.prop"))
        << "<?xml version=\"1.0\"?>\n<prop>\n  <testId>SQE-1</testId>\n</prop>\n";

    xmlDocPtr doc = xmlParseFile("/opt/usr/media/Others/zud_service.prop");
    ASSERT_NE(nullptr, doc);
    xmlNodePtr root = xmlDocGetRootElement(doc);
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ("prop", reinterpret_cast<const char*>(root->name));
    // Whitespace text nodes stay in the tree.
    ASSERT_NE(nullptr, root->children);
    // libxml2 keeps blank text by default, so the first child is the newline and indent before
    // testId, not the element.
    EXPECT_EQ(XML_TEXT_NODE, root->children->type);
    xmlFreeDoc(doc);

    // A device path that would leave the root is not read, not even from the real file system.
    xmlDocPtr escaped =
        xmlReadFile((std::string("/opt/../..") + device.Path("opt/usr/media/Others/zud_service.prop")).c_str(), nullptr,
                    XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    EXPECT_EQ(nullptr, escaped);
    // Frees the document only when the check above failed, so a failing run does not leak.
    if (escaped) xmlFreeDoc(escaped);
}

}  // namespace
