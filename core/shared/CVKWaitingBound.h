#pragma once
// The bound on the requests a program keeps waiting (VarnekService while it serves another
// request, Varnek while a sign-in is at the servers): by caller, and over all callers
// together, for a process the platform cannot name is a caller of its own and any number of
// them may come. Each bound counts requests, characters of extra data (keys and values) and
// entries of extra data: an entry costs memory of its own however short its texts, so many
// small entries take as much as a long text.
#include <Tizen/Base/Collection/IMap.h>

#include <map>
#include <string>

class CVKWaitingBound {
public:
    // What a waiting request holds: the characters and entries of its extra data.
    struct Size {
        long long text = 0;
        long long entries = 0;
    };
    struct Limits {
        int requests;
        long long text;
        long long entries;
    };
    // One caller's requests, and all callers' together.
    static constexpr Limits PER_CALLER{32, 256 * 1024, 4 * 1024};
    static constexpr Limits ALL_CALLERS{512, 2 * 1024 * 1024, 32 * 1024};

    enum Verdict {
        FITS,
        OVER_CALLER,  // past the caller's own bound
        OVER_ALL,     // within the caller's, past the bound of all callers together
    };

    // What a caller refused past a bound hears (result 1, with this as its "errorMessage").
    static const wchar_t* const TOO_MANY_OF_CALLER_MESSAGE;  // "Too many requests of this caller waiting"
    static const wchar_t* const TOO_MANY_MESSAGE;            // "Too many requests waiting"
    // The message of a verdict past a bound (null for FITS).
    static const wchar_t* MessageOf(Verdict verdict);

    static Size SizeOf(const Tizen::Base::Collection::IMap* pExtraData);

    // Whether one more request of caller, holding size, stays within the bounds.
    Verdict Check(const std::string& caller, const Size& size) const;
    void Add(const std::string& caller, const Size& size);
    void Remove(const std::string& caller, const Size& size);

    int Count() const { return __all.requests; }
    Size Held() const { return __all.size; }
    int CountOf(const std::string& caller) const;
    Size HeldBy(const std::string& caller) const;

private:
    struct Holding {
        int requests = 0;
        Size size;
    };
    static bool Within(const Holding& held, const Size& more, const Limits& limits);

    std::map<std::string, Holding> __callers;  // only callers with requests waiting
    Holding __all;
};
