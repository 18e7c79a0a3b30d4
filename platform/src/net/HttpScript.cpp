// The queue of scripted HTTP answers (see Sim/HttpScript.h).
#include <Sim/HttpScript.h>

#include <deque>
#include <mutex>

namespace Sim {

namespace {

// One scripted answer and the URL fragment that selects it.
struct Entry {
    std::string urlPart;
    HttpScriptedAnswer answer;
};

// Guards the queue in all three functions, so they may be called from different threads.
std::mutex gMutex;

// A function-local static, so the queue exists on first use whatever the order of static
// initialisation.
std::deque<Entry>& Queue() {
    static std::deque<Entry> queue;
    return queue;
}

}  // namespace

void ScriptHttpAnswer(const std::string& urlPart, const HttpScriptedAnswer& answer) {
    std::lock_guard<std::mutex> lock(gMutex);
    Queue().push_back(Entry{urlPart, answer});
}

void ClearHttpScript() {
    std::lock_guard<std::mutex> lock(gMutex);
    Queue().clear();
}

// Takes the earliest queued answer whose fragment occurs in url, removing it so each is used once.
// An empty fragment matches any URL.
bool TakeHttpScriptedAnswer(const std::string& url, HttpScriptedAnswer& answer) {
    std::lock_guard<std::mutex> lock(gMutex);
    for (auto it = Queue().begin(); it != Queue().end(); ++it) {
        if (url.find(it->urlPart) == std::string::npos) continue;
        answer = it->answer;
        Queue().erase(it);
        return true;
    }
    return false;
}

}  // namespace Sim
