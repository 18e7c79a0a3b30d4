// What another process of the device's user may plant at the name of a file the platform reads
// for a program (a FIFO, a symbolic link to a good file of the same kind, a file larger than any
// such file): the read sees nothing of it, at once. A FIFO is never waited on, a link never
// followed, and only a regular file within the bound of its kind is read; the program then goes
// on as it does without the file. Each read runs in a child process that an alarm ends after
// 20 seconds, so a read that waits on a FIFO fails the case instead of holding the test.
#include <Tizen/App/AppResource.h>
#include <Tizen/App/Package/PackageManager.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Io/File.h>
#include <Tizen/Io/Registry.h>
#include <Tizen/Media/Image.h>

#include <Sim/Device.h>
#include <Sim/TestClock.h>

#include "TestDevice.h"
#include "PlantedFileProbe.h"

#include <libxml/parser.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace fs = std::filesystem;
using Tizen::Base::String;

namespace {

using VarnekTest::InChild;
using VarnekTest::Outcome;
using VarnekTest::WriteFile;

// A sparse file: head, then zeros up to size bytes.
void WriteLargeFile(const std::string& path, const std::string& head, off_t size) {
    WriteFile(path, head);
    ASSERT_EQ(0, ::truncate(path.c_str(), size));
}

struct ReadCase {
    const char* name;
    std::string path;  // the name read, under the device root
    std::string good;  // a good file of its kind (what a link points to)
    off_t overBound;   // a size over the bound of its kind; 0: no such case
    // Reads the name as the platform reads it for a program: true when it saw nothing of what
    // is planted there (the link's target, the large file's head).
    std::function<bool()> refused;
};

class PlantedReadFilesTest : public VarnekTest::DeviceTest {
protected:
    std::string Res(const std::string& relative) const { return Sim::Device::ResPath() + relative; }
    std::string Png() const { return std::string(VARNEK_SOURCE_DIR) + "/res/720x1280/A01-16_icon_varnek.png"; }
    std::string PngBytes() const {
        std::ifstream in(Png(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(PlantedReadFilesTest, AFifoALinkOrAFileOverTheBoundAtAReadFileIsNeverReadNorWaitedOn) {
    const std::string root = device.Root();
    const std::string data = device.DataPath();
    Sim::Device::RegisterXmlPathMapping();
    const ReadCase cases[] = {
        {"device facts (device.ini)", root + "/device.ini", "[device]\nscreen_width=480\n", (off_t(64) << 10) + 1,
         [] { return Sim::Device::GetFact("screen_width", "none") == "720"; }},
        {"installed packages (packages.ini)", root + "/packages.ini",
         "[planted.App]\npackage_id=planted\nexecutable=/bin/true\n", (off_t(1) << 20) + 1,
         [] { return !Tizen::App::Package::PackageManager::GetInstance()->IsPackageInstalled(L"planted"); }},
        {"string resources (res/strings)", Res("strings/eng-GB.ini"), "IDS_PLANTED=planted\n", (off_t(1) << 20) + 1,
         [] {
             String text;
             return Tizen::App::AppResource::GetInstance()->GetString(L"IDS_PLANTED", text) != E_SUCCESS;
         }},
        {"bitmap resources (res/)", Res("720x1280/planted.png"), PngBytes(), (off_t(16) << 20) + 1,
         [] {
             std::unique_ptr<Tizen::Graphics::Bitmap> bitmap(
                 Tizen::App::AppResource::GetInstance()->GetBitmapN(L"planted.png"));
             return bitmap == nullptr;
         }},
        {"a bitmap by its path (Image::DecodeN)", data + "picture.png", PngBytes(), (off_t(16) << 20) + 1,
         [] {
             Tizen::Media::Image image;
             image.Construct();
             std::unique_ptr<Tizen::Graphics::Bitmap> bitmap(
                 image.DecodeN(L"/Home/picture.png", Tizen::Graphics::BITMAP_PIXEL_FORMAT_ARGB8888));
             return bitmap == nullptr;
         }},
        {"a data file read by Io::File (\"r\")", data + "reply.xml", "<planted>yes</planted>", 0,
         [] {
             Tizen::Io::File file;
             if (file.Construct(L"/Home/reply.xml", "r") != E_SUCCESS) return true;
             char buffer[64];
             return file.Read(buffer, sizeof buffer) <= 0;
         }},
        {"the registry file (Io::Registry)", data + "JXRegistry.ini", "[UserInfo]\nloginId=planted\n",
         (off_t(64) << 20) + 1,
         [] {
             Tizen::Io::Registry registry;
             return registry.Construct(L"/opt/apps/q7rm21vx9k/data/JXRegistry.ini", "r") != E_SUCCESS;
         }},
        {"an XML file read by libxml2 at a device path", data + "page.xml", "<planted>yes</planted>", 0,
         [] {
             xmlDocPtr doc = xmlReadFile("/opt/apps/q7rm21vx9k/data/page.xml", nullptr,
                                         XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
             const bool none = doc == nullptr;
             xmlFreeDoc(doc);
             return none;
         }},
        {"the test clock (run/test-clock)", root + "/run/test-clock", "5000\n", 4096,
         [] { return Sim::TestClock::NowMs() == 0; }},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(fs::path(c.path).parent_path());
        const std::string saved = c.path + ".saved";
        ::rename(c.path.c_str(), saved.c_str());
        const std::string good = device.Path("outside/good");
        WriteFile(good, c.good);

        ASSERT_EQ(0, ::mkfifo(c.path.c_str(), 0600));
        const int fifo = InChild(c.refused);
        EXPECT_EQ(0, fifo) << "a FIFO: " << Outcome(fifo);
        ::unlink(c.path.c_str());

        ASSERT_EQ(0, ::symlink(good.c_str(), c.path.c_str()));
        const int link = InChild(c.refused);
        EXPECT_EQ(0, link) << "a link to a good file: " << Outcome(link);
        ::unlink(c.path.c_str());

        if (c.overBound > 0) {
            ASSERT_NO_FATAL_FAILURE(WriteLargeFile(c.path, c.good, c.overBound));
            const int large = InChild(c.refused);
            EXPECT_EQ(0, large) << "a file of " << c.overBound << " bytes: " << Outcome(large);
            ::unlink(c.path.c_str());
        }

        // The good file at the name itself is read: the cases do read what they should.
        WriteFile(c.path, c.good);
        EXPECT_EQ(1, InChild(c.refused)) << "the good file itself was not read";
        ::unlink(c.path.c_str());
        ::rename(saved.c_str(), c.path.c_str());
    }
}

}  // namespace
