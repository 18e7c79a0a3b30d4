#pragma once
// The simulated device: a folder (the device root) that stands for the phone.
//
//   <root>/device.ini                    device facts (section [device])
//   <root>/packages.ini                  installed packages, one section per app id
//   <root>/opt/apps/<pkg>/data/          App::GetAppDataPath()
//   <root>/opt/apps/<pkg>/res/           resources
//   <root>/opt/usr/media/Others/         test property file
//   <root>/ca/ca.pem                     the CA bundle the HTTP client trusts
//   <root>/run/                          sockets and logs of running programs
//   <root>/db/                           account store, notifications (SQLite)
//   <root>/ui-driver-clients             the programs that drive the UI (UiDriverClients)
#include <string>
#include <vector>

namespace Sim {

constexpr const char* kPackageId = "q7rm21vx9k";
constexpr const char* kUiAppId = "q7rm21vx9k.Varnek";
constexpr const char* kServiceAppId = "q7rm21vx9k.VarnekService";

namespace Device {

// The root: SetRoot if called, else $VARNEK_DEVICE, else empty. Always the folder's one
// spelling (Resolved), whatever path reached it: every launch hands it on as it is, and a
// program's launch environment names its device by it.
std::string Root();
void SetRoot(const std::string& root);
// path (relative to the working directory, or absolute) as the device's one spelling: absolute,
// links and ".." resolved as the kernel follows them (as far as the folders are there; the rest
// normalised as written), without a trailing '/'. Empty stays empty.
std::string Resolved(const std::string& path);

// The app id this process runs as ($VARNEK_APP_ID, or set by the app framework / tests).
std::string CurrentAppId();
void SetCurrentAppId(const std::string& appId);

std::string AppRootPath();  // <root>/opt/apps/<pkg>/  (ends with '/')
std::string DataPath();     // AppRootPath() + "data/"
std::string ResPath();      // AppRootPath() + "res/"

// Maps a path a program uses to the real Linux path:
//   under the root already -> unchanged;  "/opt/..." -> root + path;
//   "/Home/..." -> DataPath() + rest;  "/Res/..." -> ResPath() + rest;  others unchanged.
// Returns false (out untouched) when the mapped path would leave the device root
// through "..", or when no root is set for a device path.
bool MapPath(const std::string& path, std::string& out);

// Device facts from device.ini section [device]. Keys:
//   sim_present (true/false), mcc, mnc, phone_number, imei, meid, cdma (true/false),
//   model, platform_name, platform_version, duid, screen_width (480/720),
//   language (e.g. "eng_GB"), device_name, wifi (on/off), wifi_connected_ssid,
//   developer_mode (true/false), back_key (true/false), local_address
std::string GetFact(const std::string& key, const std::string& defaultValue = "");
bool SetFact(const std::string& key, const std::string& value);  // writes device.ini atomically

// Create a fresh device at root with default facts and folders (removes what was there).
// The program that makes it (the device tool; a test or benchmark that makes its device
// itself) is recorded as the one that drives the UI of the device's programs.
bool Create(const std::string& root);

// The programs whose commands the UI driver of a program on this device takes: their
// executables (absolute paths), one a line of <root>/ui-driver-clients, as Create and
// AddUiDriverClient wrote them. Empty when the file is missing or cannot be read (at most
// 64 KiB, a regular file, never through a link).
std::vector<std::string> UiDriverClients();
// Adds executable (an absolute path) to them: a test that makes its device itself adds the
// device tool it runs on it. False when the record cannot be written.
bool AddUiDriverClient(const std::string& executable);

// Registers the libxml2 input callback that maps absolute device paths. Idempotent.
void RegisterXmlPathMapping();

}  // namespace Device
}  // namespace Sim
