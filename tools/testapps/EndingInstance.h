#pragma once
// A stand-in for instances of an app that are ending, one after another, played by the app's
// own installed program (this test app), so that the launcher, which sends a request only to
// the program installed for its app id, sends it here. It is wanted when the working
// directory (the package's data folder) holds "<app id>.ending", three numbers: the closes
// after which it gives up the socket's name, the close at which it moves the device's test
// clock, and by how many milliseconds.
//
// It listens at the app's socket (telling a launcher that started it so, on VARNEK_READY_FD, as
// an app does) and writes "listening <pid>" to "<app id>.closed". Started by a launcher, it takes
// the connection that launcher started it with (VARNEK_REQUEST_FD) first. Each connection it
// accepts at the socket gets the provider frame, as an instance writes it. Each connection it takes
// is closed once the caller's first frame has arrived, untaken, as an ending instance closes it; the frame
// is appended to that file first (its JSON text on one line; "null" when none came whole). At
// its last close it removes "<app id>.ending" and the socket's name before the close (the next
// launch starts the app itself) and ends.
#include <string>

class EndingInstance {
public:
    // Whether the working directory asks appId's program to stand in for ending instances.
    static bool Wanted(const std::string& appId);
    // Stands in until its last close; the program's exit code.
    static int Run(const std::string& appId);
};
