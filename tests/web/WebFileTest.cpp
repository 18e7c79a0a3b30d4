// file:// pages from the simulated device: decoding, title, and the device-root fence.
#include "WebTestSupport.h"

#include <Sim/EventLoop.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

using namespace Tizen::Base;
using namespace Tizen::Web::Controls;
using WebTest::RecordingLoadListener;

namespace {

class WebFileTest : public VarnekTest::DeviceTest {
protected:
    void SetUp() override {
        ASSERT_EQ(web.Construct(Tizen::Graphics::Rectangle(0, 0, 480, 600)), E_SUCCESS);
        web.SetLoadingListener(&listener);
    }
    // Resets the main loop so events still queued by one test do not reach the next.
    void TearDown() override { Sim::EventLoop::Main().Reset(); }
    // Creates any missing parent folders and writes the bytes in binary mode, so UTF-16 content is
    // stored unchanged.
    void Write(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Waits for one more ended load than there were before the call.
    void Load(const std::string& url) {
        const int before = listener.ends;
        web.LoadUrl(String(url.c_str()));
        ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([&] { return listener.ends > before; })) << url;
    }
    // Starts with the UTF-16LE byte order mark, then writes each wchar_t low byte first. For
    // example "A" becomes the bytes 0x41 0x00.
    static std::string Utf16Le(const std::string& utf8) {
        std::string out = "\xFF\xFE";
        const String text(utf8.c_str());
        for (wchar_t c : text.ToStdWString()) {
            out += static_cast<char>(c & 0xFF);
            out += static_cast<char>((c >> 8) & 0xFF);
        }
        return out;
    }

    RecordingLoadListener listener;
    Web web;
};

// The page is stored as UTF-16LE, and the default encoding is set to match. The control must
// decode it back to the same UTF-8 text and turn "&amp;" into "&" in the title. It must also
// report the file URL and status 200.
TEST_F(WebFileTest, Utf16PageFromTheDataFolderIsDecodedWithItsTitle) {
    const std::string html =
        "<html>\n<head><title>Terms &amp; "
        "conditions</title></head>\n<body>\xEC\x95\x88\xEB\x85\x95<BR></body>\n</html>\n";
    const std::string path = device.DataPath() + "TncContentsHtml.html";
    Write(path, Utf16Le(html));
    WebSetting setting;
    setting.SetDefaultTextEncoding(L"UTF-16LE");
    ASSERT_EQ(web.SetSetting(setting), E_SUCCESS);

    const std::string url = "file://" + path;
    Load(url);
    EXPECT_EQ(listener.Main(), (std::vector<std::string>{"requested:5:" + url, "started", "data:text/html",
                                                         "title:Terms & conditions", "completed"}));
    EXPECT_TRUE(listener.ProgressSane());
    EXPECT_EQ(web.GetPage().text, html);
    EXPECT_EQ(web.GetPage().status, 200);
    EXPECT_EQ(web.GetTitle().ToUtf8(), "Terms & conditions");
    EXPECT_EQ(web.GetUrl().ToUtf8(), url);
}

// A file is placed beside the device root, outside it, and a link in the data folder points at it.
// Every way of reaching that file must fail: "..", escaped dots, the absolute host path or the
// link. No page text may ever contain "secret".
TEST_F(WebFileTest, DevicePathsAreMappedAndNothingOutsideTheDeviceOpens) {
    Write(device.DataPath() + "page.html", "<title>In</title>ok");
    const std::string outside =
        std::filesystem::path(device.Root()).parent_path().string() + "/varnek-web-outside.html";
    Write(outside, "<title>Out</title>secret");
    std::filesystem::create_symlink(outside, device.DataPath() + "link.html");

    // Paths that lead out of the device end with error type 4. Paths that stay inside but name
    // nothing readable, such as a missing file or a folder, end with 7.
    struct Case {
        std::string url;
        std::string end;  // prefix of the last event
    } cases[] = {
        {"file:///opt/apps/q7rm21vx9k/data/page.html", "completed"},  // a device path, mapped
        {"file://localhost" + device.DataPath() + "page.html", "completed"},
        {"file://" + device.DataPath() + "pa%67e.html", "completed"},  // escapes decoded
        {"file://" + device.Root() + "/../varnek-web-outside.html", "error:4:"},
        {"file://" + outside, "error:4:"},
        {"file:///opt/apps/../../varnek-web-outside.html", "error:7:"},  // stays inside: root/varnek-web-outside.html
        {"file:///opt/../../varnek-web-outside.html", "error:4:"},
        {"file://" + device.DataPath() + "link.html", "error:4:"},  // a link that leads outside
        {"file://" + device.DataPath() + "%2e%2e/%2e%2e/%2e%2e/%2e%2e/../varnek-web-outside.html", "error:4:"},
        {"file://relative/page.html", "error:4:"},
        {"file://" + device.DataPath() + "missing.html", "error:7:"},
        {"file://" + device.DataPath(), "error:7:"},  // a folder
    };
    // Events are cleared for each case, so Last() is this case's ending.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        listener.events.clear();
        Load(c.url);
        EXPECT_EQ(listener.Last().rfind(c.end, 0), 0u) << listener.Last();
        if (c.end == "completed") {
            EXPECT_EQ(web.GetPage().text, "<title>In</title>ok");
        }
        // Checked for every case, failures included, so a failed load cannot leave the outside
        // file's text as the page.
        EXPECT_EQ(web.GetPage().text.find("secret"), std::string::npos);
    }
    std::filesystem::remove(outside);
}

// A FIFO at a page's name is never waited on, and a link at it is not followed, also to a page of
// the device: the load fails as for a file that cannot be read, and the page's own file loads.
TEST_F(WebFileTest, AFifoOrALinkAtThePageNameIsNeitherWaitedOnNorFollowed) {
    Write(device.DataPath() + "real.html", "<title>Real</title>linked");
    const std::string page = device.DataPath() + "page.html";
    const std::string url = "file://" + page;
    // A FIFO would block an ordinary open until a writer appears. The load must end with error
    // type 7 and not wait.
    ASSERT_EQ(0, ::mkfifo(page.c_str(), 0600));
    listener.events.clear();
    Load(url);
    EXPECT_EQ(listener.Last().rfind("error:7:", 0), 0u) << "a FIFO: " << listener.Last();
    std::filesystem::remove(page);

    // A link to a file inside the data folder is refused as well, so the refusal does not depend
    // on where the link points.
    std::filesystem::create_symlink(device.DataPath() + "real.html", page);
    listener.events.clear();
    Load(url);
    EXPECT_EQ(listener.Last().rfind("error:7:", 0), 0u) << "a link: " << listener.Last();
    EXPECT_EQ(web.GetPage().text.find("linked"), std::string::npos);
    std::filesystem::remove(page);

    // Once a regular file stands at the same name, the same URL completes. This shows the refusals
    // came from the kind of file, not from the name.
    Write(page, "<title>Own</title>own");
    listener.events.clear();
    Load(url);
    EXPECT_EQ("completed", listener.Last());
    EXPECT_EQ("<title>Own</title>own", web.GetPage().text);
}

}  // namespace
