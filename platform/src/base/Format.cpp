// A printf engine shared by String::Format (wide format) and the log
// functions (narrow format). Numbers are rendered by snprintf with a rebuilt
// single conversion (locale-neutral for the conversions we allow); text
// arguments are converted here, so nothing depends on the C library's
// LC_CTYPE. Positional arguments (%1$d) are fetched in position order.
#include <Sim/Format.h>
#include <Sim/Utf8.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>
#include <algorithm>
#include <type_traits>

namespace Sim {
namespace {

// Selects which C type va_arg uses for an argument position; None marks a position that no spec
// refers to.
enum class ArgType {
    None,
    Int,
    Long,
    LongLong,
    SizeT,
    IntMax,
    PtrDiff,
    Double,
    LongDouble,
    CharPtr,
    WCharPtr,
    Ptr,
    WInt
};

// Holds one fetched argument. Only the fields that match its type are set, and integers are stored
// both signed and unsigned so that either kind of conversion can read them.
struct Arg {
    ArgType type = ArgType::None;
    long long i = 0;
    unsigned long long u = 0;
    double d = 0;
    long double ld = 0;
    const char* s = nullptr;
    const wchar_t* ws = nullptr;
    const void* p = nullptr;
};

// One parsed segment of the format: either literal text or a single conversion with its flags,
// width, precision and length modifier.
struct Spec {
    bool literal = true;  // plain text segment
    std::u32string text;  // literal text (code points)
    std::string flags;
    int width = -1;    // -1 none
    int widthArg = 0;  // 1-based arg position for '*', 0 none
    int precision = -1;
    int precisionArg = 0;
    // Set whenever a '.' was seen. "%.s" gives precision 0, while "%.*s" leaves precision at -1
    // and sets precisionArg.
    bool hasPrecision = false;
    std::string length;  // hh h l ll z j t L
    char conv = 0;
    int argPos = 0;  // 1-based
};

template <typename Ch>
int ReadNumber(const Ch* f, std::size_t& i) {
    int v = 0;
    while (f[i] >= Ch('0') && f[i] <= Ch('9')) {
        if (v < 100000) {
            v = v * 10 + static_cast<int>(f[i] - Ch('0'));
        }
        ++i;
    }
    return v;
}

template <typename Ch>
bool IsDigit(Ch c) {
    return c >= Ch('0') && c <= Ch('9');
}

template <typename Ch>
std::vector<Spec> Parse(const Ch* f, std::size_t n, int& maxArg, bool& ok) {
    std::vector<Spec> specs;
    int nextSeq = 1;
    maxArg = 0;
    ok = true;
    std::u32string lit;
    // Closes the text gathered so far into one segment, so plain text and escaped "%%" between
    // conversions merge.
    auto flushLit = [&]() {
        if (!lit.empty()) {
            Spec s;
            s.literal = true;
            s.text.swap(lit);
            specs.push_back(std::move(s));
            lit.clear();
        }
    };
    std::size_t i = 0;
    while (i < n) {
        if (f[i] != Ch('%')) {
            // Widens through the unsigned type so a narrow byte above 127 is not sign-extended.
            lit.push_back(static_cast<char32_t>(static_cast<std::make_unsigned_t<Ch>>(f[i])));
            ++i;
            continue;
        }
        std::size_t start = i;
        ++i;
        if (i < n && f[i] == Ch('%')) {
            lit.push_back(U'%');
            ++i;
            continue;
        }
        Spec s;
        s.literal = false;
        // positional "n$"
        std::size_t save = i;
        if (IsDigit(f[i])) {
            int pos = ReadNumber(f, i);
            // Digits not followed by '$' (or "0$") are rewound and read again as flags and width.
            // For "%05d", 05 is read as position 5, then rewound, so the spec gets flag '0' and
            // width 5.
            if (f[i] == Ch('$') && pos > 0) {
                s.argPos = pos;
                ++i;
            } else {
                i = save;
            }
        }
        while (f[i] == Ch('-') || f[i] == Ch('+') || f[i] == Ch(' ') || f[i] == Ch('#') || f[i] == Ch('0') ||
               f[i] == Ch('\'')) {
            // The grouping flag ' is accepted but dropped, so no locale-dependent separators reach
            // snprintf.
            if (f[i] != Ch('\'')) {
                s.flags.push_back(static_cast<char>(f[i]));
            }
            ++i;
        }
        // After a '*': the argument that holds the number, "n$" or the next one.
        auto readStarArgument = [&f, &i, &nextSeq](int& arg) {
            ++i;
            if (IsDigit(f[i])) {
                std::size_t k = i;
                int pos = ReadNumber(f, k);
                if (f[k] == Ch('$')) {
                    arg = pos;
                    i = k + 1;
                }
            }
            if (arg == 0) {
                arg = nextSeq++;
            }
        };
        if (f[i] == Ch('*')) {
            readStarArgument(s.widthArg);
        } else if (IsDigit(f[i])) {
            s.width = ReadNumber(f, i);
        }
        if (f[i] == Ch('.')) {
            ++i;
            s.hasPrecision = true;
            if (f[i] == Ch('*')) {
                readStarArgument(s.precisionArg);
            } else {
                s.precision = ReadNumber(f, i);
            }
        }
        while (f[i] == Ch('h') || f[i] == Ch('l') || f[i] == Ch('z') || f[i] == Ch('j') || f[i] == Ch('t') ||
               f[i] == Ch('L') || f[i] == Ch('q')) {
            // 'q' is stored as 'L'. TypeOf then reads it as long long for integers and long double
            // for floating conversions.
            s.length.push_back(f[i] == Ch('q') ? 'L' : static_cast<char>(f[i]));
            ++i;
        }
        Ch c = i < n ? f[i] : Ch(0);
        const char* known = "diouxXcsSCfFeEgGaAp";
        // An unknown conversion, a character above 127, or a format that ends inside a spec is
        // copied verbatim and consumes no argument; "%y" prints as "%y".
        if (c == Ch(0) || c > Ch(127) || std::strchr(known, static_cast<char>(c)) == nullptr) {
            // Unknown or cut conversion: copy verbatim.
            for (std::size_t k = start; k < i && k < n; ++k) {
                lit.push_back(static_cast<char32_t>(static_cast<std::make_unsigned_t<Ch>>(f[k])));
            }
            if (c != Ch(0) && i < n) {
                lit.push_back(static_cast<char32_t>(static_cast<std::make_unsigned_t<Ch>>(c)));
                ++i;
            }
            continue;
        }
        s.conv = static_cast<char>(c);
        ++i;
        // Positional specs do not advance the sequence. In "%2$d %d" the second spec takes
        // position 1.
        if (s.argPos == 0) {
            s.argPos = nextSeq++;
        }
        flushLit();
        specs.push_back(s);
    }
    flushLit();
    for (const Spec& s : specs) {
        if (s.literal) continue;
        // Positions used only by '*' also count toward maxArg.
        maxArg = std::max(maxArg, std::max(s.argPos, std::max(s.widthArg, s.precisionArg)));
    }
    // Past 64 positions, Run prints the whole format as plain text and reads no argument.
    if (maxArg > 64) {
        ok = false;
    }
    return specs;
}

// hh and h integers are fetched as int, because va_arg sees them after default promotion; the
// rendering step narrows them later.
ArgType TypeOf(const Spec& s, bool wideFormat) {
    const std::string& L = s.length;
    switch (s.conv) {
        case 'd':
        case 'i':
        case 'o':
        case 'u':
        case 'x':
        case 'X':
            if (L == "l") return ArgType::Long;
            if (L == "ll" || L == "L") return ArgType::LongLong;
            if (L == "z") return ArgType::SizeT;
            if (L == "j") return ArgType::IntMax;
            if (L == "t") return ArgType::PtrDiff;
            return ArgType::Int;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A': return L == "L" ? ArgType::LongDouble : ArgType::Double;
        // "%lc" fetches a wint_t, while a plain %c fetches the promoted int.
        case 'c': return L == "l" ? ArgType::WInt : ArgType::Int;
        case 'C': return ArgType::WInt;
        case 's':
            if (L == "l") return ArgType::WCharPtr;
            if (L == "h") return ArgType::CharPtr;
            // A plain %s takes UTF-8 char* both in narrow and wide formats.
            (void)wideFormat;
            return ArgType::CharPtr;
        case 'S': return ArgType::WCharPtr;
        case 'p': return ArgType::Ptr;
    }
    return ArgType::Int;
}

bool IsSigned(char conv) { return conv == 'd' || conv == 'i'; }

// Pads with spaces to a width counted in code points, on the right when '-' is set; the '0' flag
// has no effect on text. Width 5 with "ab" gives "   ab".
void Pad(std::u32string& out, const std::u32string& body, const Spec& s, int width) {
    bool left = s.flags.find('-') != std::string::npos;
    int len = static_cast<int>(body.size());
    if (width > len && !left) out.append(static_cast<std::size_t>(width - len), U' ');
    out += body;
    if (width > len && left) out.append(static_cast<std::size_t>(width - len), U' ');
}

// Widens each byte of snprintf output unchanged into one code point.
std::u32string FromAscii(const char* p) {
    std::u32string r;
    for (; *p; ++p) r.push_back(static_cast<unsigned char>(*p));
    return r;
}

template <typename Ch>
std::u32string Run(const Ch* fmt, va_list ap, bool wide) {
    std::u32string out;
    if (fmt == nullptr) {
        return out;
    }
    std::size_t n = 0;
    while (fmt[n] != Ch(0)) ++n;
    int maxArg = 0;
    bool ok = true;
    std::vector<Spec> specs = Parse(fmt, n, maxArg, ok);
    if (!ok) {
        for (std::size_t i = 0; i < n; ++i)
            out.push_back(static_cast<char32_t>(static_cast<std::make_unsigned_t<Ch>>(fmt[i])));
        return out;
    }
    // Argument types by position; '*' arguments are int.
    std::vector<ArgType> types(static_cast<std::size_t>(maxArg) + 1, ArgType::None);
    for (const Spec& s : specs) {
        if (s.literal) continue;
        types[static_cast<std::size_t>(s.argPos)] = TypeOf(s, wide);
        if (s.widthArg) types[static_cast<std::size_t>(s.widthArg)] = ArgType::Int;
        if (s.precisionArg) types[static_cast<std::size_t>(s.precisionArg)] = ArgType::Int;
    }
    std::vector<Arg> args(types.size());
    va_list aq;
    // Reading goes through a copy, so the caller's ap is not advanced.
    va_copy(aq, ap);
    // va_arg only steps forward, so every position from 1 to maxArg is read in order, whichever
    // spec uses it.
    for (std::size_t k = 1; k < types.size(); ++k) {
        Arg& a = args[k];
        a.type = types[k];
        switch (types[k]) {
            case ArgType::None:
                // A gap in positional arguments: assume int (as glibc does not define it either).
                a.i = va_arg(aq, int);
                break;
            case ArgType::Int:
                a.i = va_arg(aq, int);
                // Storing the unsigned form lets %u or %x of an int see its 32-bit pattern, so -1
                // prints as 4294967295 with %u.
                a.u = static_cast<unsigned int>(a.i);
                break;
            case ArgType::WInt: a.i = static_cast<long long>(va_arg(aq, wint_t)); break;
            case ArgType::Long:
                a.i = va_arg(aq, long);
                a.u = static_cast<unsigned long>(a.i);
                break;
            case ArgType::LongLong:
                a.i = va_arg(aq, long long);
                a.u = static_cast<unsigned long long>(a.i);
                break;
            case ArgType::SizeT:
                a.u = va_arg(aq, std::size_t);
                a.i = static_cast<long long>(a.u);
                break;
            case ArgType::IntMax:
                a.i = va_arg(aq, std::intmax_t);
                a.u = static_cast<unsigned long long>(a.i);
                break;
            case ArgType::PtrDiff:
                a.i = va_arg(aq, std::ptrdiff_t);
                a.u = static_cast<unsigned long long>(a.i);
                break;
            case ArgType::Double: a.d = va_arg(aq, double); break;
            case ArgType::LongDouble: a.ld = va_arg(aq, long double); break;
            case ArgType::CharPtr: a.s = va_arg(aq, const char*); break;
            case ArgType::WCharPtr: a.ws = va_arg(aq, const wchar_t*); break;
            case ArgType::Ptr: a.p = va_arg(aq, const void*); break;
        }
    }
    va_end(aq);

    for (const Spec& s : specs) {
        if (s.literal) {
            out += s.text;
            continue;
        }
        int width = s.width;
        Spec eff = s;
        if (s.widthArg) {
            // A negative '*' width means left-justify with its absolute value; -6 becomes flag '-'
            // with width 6.
            width = static_cast<int>(args[static_cast<std::size_t>(s.widthArg)].i);
            if (width < 0) {
                eff.flags.push_back('-');
                width = -width;
            }
        }
        int precision = s.precision;
        bool hasPrecision = s.hasPrecision;
        if (s.precisionArg) {
            precision = static_cast<int>(args[static_cast<std::size_t>(s.precisionArg)].i);
            // A negative '*' precision behaves as if no precision were given.
            if (precision < 0) hasPrecision = false;
        }
        // These caps bound the padding loops and the numbers written into the rebuilt spec;
        // numeric text is further cut to 511 bytes by buf.
        if (width > 100000) width = 100000;
        if (precision > 100000) precision = 100000;
        const Arg& a = args[static_cast<std::size_t>(s.argPos)];
        switch (s.conv) {
            case 's':
            case 'S': {
                std::u32string body;
                if (a.type == ArgType::WCharPtr) {
                    // A null string pointer prints as "(null)", in both the narrow and wide forms.
                    const wchar_t* p = a.ws ? a.ws : L"(null)";
                    // Precision counts characters rather than bytes, so "%.2s" of a UTF-8 "héllo"
                    // gives "hé".
                    for (; *p && (!hasPrecision || static_cast<int>(body.size()) < precision); ++p) {
                        body.push_back(static_cast<char32_t>(*p));
                    }
                } else {
                    const char* p = a.s ? a.s : "(null)";
                    // Narrow strings are decoded as UTF-8 here, independent of the C library's
                    // locale.
                    std::wstring w = Utf8ToWideLenient(p, std::strlen(p));
                    for (wchar_t c : w) {
                        if (hasPrecision && static_cast<int>(body.size()) >= precision) break;
                        body.push_back(static_cast<char32_t>(c));
                    }
                }
                Pad(out, body, eff, width);
                break;
            }
            case 'c':
            case 'C': {
                std::u32string body;
                if (a.type == ArgType::WInt) {
                    body.push_back(static_cast<char32_t>(a.i));
                } else if (wide) {
                    // In a wide format a plain %c takes a wide character promoted to int.
                    body.push_back(static_cast<char32_t>(static_cast<unsigned int>(a.i)));
                } else {
                    // A narrow %c prints only the low byte of the promoted int.
                    body.push_back(static_cast<unsigned char>(static_cast<char>(a.i)));
                }
                Pad(out, body, eff, width);
                break;
            }
            default: {
                // Numeric: rebuild a single narrow conversion for snprintf.
                std::string f = "%" + eff.flags;
                if (width >= 0) f += std::to_string(width);
                if (hasPrecision) f += "." + std::to_string(precision < 0 ? 0 : precision);
                char buf[512];
                int len = 0;
                switch (a.type) {
                    case ArgType::Double:
                        f += s.conv;
                        len = std::snprintf(buf, sizeof buf, f.c_str(), a.d);
                        break;
                    case ArgType::LongDouble:
                        f += "L";
                        f += s.conv;
                        len = std::snprintf(buf, sizeof buf, f.c_str(), a.ld);
                        break;
                    case ArgType::Ptr:
                        f += "p";
                        len = std::snprintf(buf, sizeof buf, f.c_str(), a.p);
                        break;
                    default:
                        // Every integer conversion goes through "ll" so one call covers all
                        // lengths. The value is first narrowed to the size its length modifier
                        // named: "%hhd" of 300 prints 44, and "%x" of -1 prints ffffffff.
                        f += "ll";
                        f += s.conv;
                        if (IsSigned(s.conv)) {
                            long long v = a.i;
                            if (s.length == "hh")
                                v = static_cast<signed char>(v);
                            else if (s.length == "h")
                                v = static_cast<short>(v);
                            else if (s.length.empty() || s.length == "c")
                                v = static_cast<int>(v);
                            len = std::snprintf(buf, sizeof buf, f.c_str(), v);
                        } else {
                            unsigned long long v = a.u;
                            if (s.length == "hh")
                                v = static_cast<unsigned char>(v);
                            else if (s.length == "h")
                                v = static_cast<unsigned short>(v);
                            else if (s.length.empty())
                                v = static_cast<unsigned int>(v);
                            else if (s.length == "l")
                                v = static_cast<unsigned long>(v);
                            len = std::snprintf(buf, sizeof buf, f.c_str(), v);
                        }
                        break;
                }
                // A negative snprintf error result gives empty text. A result longer than buf is
                // cut to the 511 bytes actually written.
                if (len < 0) len = 0;
                if (len >= static_cast<int>(sizeof buf)) len = sizeof buf - 1;
                buf[len] = '\0';
                out += FromAscii(buf);
                break;
            }
        }
    }
    return out;
}

}  // namespace

std::wstring FormatWide(const wchar_t* fmt, va_list ap) {
    // Each code point becomes one wchar_t; a null fmt gives an empty string through Run.
    std::u32string r = Run(fmt, ap, true);
    return std::wstring(r.begin(), r.end());
}

std::string FormatNarrow(const char* fmt, va_list ap) {
    if (fmt == nullptr) {
        return std::string();
    }
    // Decode the (UTF-8) format first so literal text keeps its characters.
    std::wstring wf = Utf8ToWideLenient(fmt, std::strlen(fmt));
    // wide is false, so a plain %c here prints a single byte instead of a wide character.
    std::u32string r = Run(wf.c_str(), ap, false);
    std::wstring w(r.begin(), r.end());
    // The rendered code points are re-encoded as UTF-8.
    return WideToUtf8(w);
}

}  // namespace Sim
