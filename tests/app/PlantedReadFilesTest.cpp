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

using Tizen::Base::String;

namespace {

using VarnekTest::ExpectPlantedFilesRefused;
using VarnekTest::PlantedReadCase;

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
    const PlantedReadCase cases[] = {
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
    for (const PlantedReadCase& c : cases)
        ASSERT_NO_FATAL_FAILURE(ExpectPlantedFilesRefused(c, device.Path("outside/good")));
}

}  // namespace
