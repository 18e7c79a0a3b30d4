#pragma once
// Change notifications for the device facts (device.ini). Another process (the
// device tool, a test) changes a fact by replacing device.ini; a program that
// subscribed here learns of it on its main loop: the device root is watched
// with inotify through EventLoop::Main().AddFd, and each fact whose value
// differs from the last one seen is reported once, in the order of the fact
// keys in Sim/Device.h.
//
// Use it from the main loop's thread only. The watch follows the device root it was armed on: a
// device removed and made again at the same place (varnek-device create) needs Arm again.
// Only facts are watched; a change of the root (Sim::Device::SetRoot) takes effect at the next Arm.
//
// The platform's change events are built on this: SettingInfo's
// OnSettingChanged (display language, device name) and the Wi-Fi manager's
// events (facts "wifi" and "wifi_connected_ssid").
#include <functional>
#include <string>

namespace Sim { namespace DeviceWatch {

using Callback = std::function<void(const std::string& key, const std::string& oldValue, const std::string& newValue)>;

// Adds fn and arms the watch (see Arm). Returns an id > 0 for Unsubscribe.
// Callbacks run on the main loop; a callback may subscribe or unsubscribe.
int Subscribe(Callback fn);
void Unsubscribe(int id);

// (Re)starts watching the current device root and takes a fresh snapshot of the facts.
// Subscribe does it; call it again after EventLoop::Reset or after the root changed.
// False when there is no root or inotify fails.
bool Arm();
// Stops watching (subscribers stay; Arm or Subscribe starts again).
void Disarm();

// Reads the facts now and reports differences to the snapshot at once (normally done on the
// inotify event). Useful when a change was made in-process and must be seen synchronously.
void CheckNow();

// The fact keys watched, in report order.
const char* const* FactKeys(int& count);

}}  // namespace Sim::DeviceWatch
