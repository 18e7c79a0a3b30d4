/*
 * Converts between String and ByteBuffer through two hooks that each encoding subclass supplies:
 * Encode turns wide text into bytes, and Decode turns bytes into wide text. GetBytesN, GetString,
 * GetCharCount and GetByteCount each run one of these hooks. ConvertN decodes with one encoding
 * and encodes with another. GetEncodingN chooses a subclass by name. Several entry points first
 * ask Sim::TakeInjectedFailure and return any non-zero result it gives. The methods that return a
 * buffer report their outcome through SetLastResult, and the caller owns the new buffer.
 */
#include <Tizen/Text/Encoding.h>

#include <Sim/Faults.h>

#include <Tizen/Text/Ksc5601Encoding.h>
#include <Tizen/Text/Utf8Encoding.h>

#include <algorithm>
#include <cctype>
#include <memory>

using namespace Tizen::Base;

namespace Tizen { namespace Text {

namespace {

// Copies the bytes into a new buffer rewound to position 0. With terminate, the capacity is n+1
// and the limit is left at the capacity, so the trailing zero byte can be read. Without terminate,
// the limit is cut to n. For example, "ab" terminated gives limit 3 and "ab" unterminated gives
// limit 2. If Construct fails, the unique_ptr frees the buffer and null is returned.
ByteBuffer* NewBuffer(const std::string& bytes, bool terminate) {
    const int n = static_cast<int>(bytes.size());
    std::unique_ptr<ByteBuffer> b(new ByteBuffer());
    if (b->Construct(n + (terminate ? 1 : 0)) != E_SUCCESS) return nullptr;  // zero-filled
    if (n > 0) b->SetArray(reinterpret_cast<const byte*>(bytes.data()), 0, n);
    b->Clear();
    if (!terminate) b->SetLimit(n);
    return b.release();
}

// Exposes only the bytes from the position up to the limit. If the limit is below the position, n
// becomes 0. A buffer with no backing array yields an empty literal, so Decode is never handed a
// null pointer.
const char* Remaining(const ByteBuffer& b, std::size_t& n) {
    const int len = b.GetLimit() - b.GetPosition();
    n = len > 0 ? static_cast<std::size_t>(len) : 0;
    const byte* p = b.GetPointer();
    return p ? reinterpret_cast<const char*>(p + b.GetPosition()) : "";
}

}  // namespace

Encoding::~Encoding() = default;

// The buffer comes from NewBuffer with a terminator, so its limit is one more than the encoded
// length. Text the encoding cannot represent gives null with E_INVALID_ARG.
ByteBuffer* Encoding::GetBytesN(const String& str) const {
    if (const result r = Sim::TakeInjectedFailure("Encoding::GetBytesN")) {
        SetLastResult(r);
        return nullptr;
    }
    std::string bytes;
    if (!Encode(str.ToStdWString(), bytes)) {
        SetLastResult(E_INVALID_ARG);
        return nullptr;
    }
    ByteBuffer* b = NewBuffer(bytes, true);
    SetLastResult(b ? E_SUCCESS : E_OUT_OF_MEMORY);
    return b;
}

// Decodes only the remaining range of the buffer. If decoding fails, str is left unchanged.
result Encoding::GetString(const ByteBuffer& bytes, String& str) const {
    if (const result r = Sim::TakeInjectedFailure("Encoding::GetString")) return r;
    std::size_t n = 0;
    const char* p = Remaining(bytes, n);
    std::wstring text;
    if (!Decode(p, n, text)) return E_INVALID_ARG;
    str = String(text.c_str());
    return E_SUCCESS;
}

// Counts the wide characters that Decode produces, not the input bytes. Unlike GetString, it does
// not check for an injected failure.
result Encoding::GetCharCount(const ByteBuffer& bytes, int& charCount) const {
    std::size_t n = 0;
    const char* p = Remaining(bytes, n);
    std::wstring text;
    if (!Decode(p, n, text)) return E_INVALID_ARG;
    charCount = static_cast<int>(text.size());
    return E_SUCCESS;
}

// Counts the encoded bytes without the terminator that GetBytesN appends.
result Encoding::GetByteCount(const String& str, int& byteCount) const {
    std::string bytes;
    if (!Encode(str.ToStdWString(), bytes)) return E_INVALID_ARG;
    byteCount = static_cast<int>(bytes.size());
    return E_SUCCESS;
}

// Upper-cases the ASCII letters in the name, so "utf-8" and "Utf8" both match. Four spellings are
// accepted. The caller owns the new encoding. An unknown name gives null with
// E_UNSUPPORTED_FORMAT.
Encoding* Encoding::GetEncodingN(const String& encodingType) {
    if (const result r = Sim::TakeInjectedFailure("Encoding::GetEncodingN")) {
        SetLastResult(r);
        return nullptr;
    }
    std::string name = encodingType.ToUtf8();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    Encoding* e = nullptr;
    if (name == "UTF-8" || name == "UTF8")
        e = new Utf8Encoding();
    else if (name == "KSC5601" || name == "EUC-KR")
        e = new Ksc5601Encoding();
    SetLastResult(e ? E_SUCCESS : E_UNSUPPORTED_FORMAT);
    return e;
}

// If either the decode or the encode step fails, the result is E_INVALID_ARG. Unlike GetBytesN,
// the output buffer has no terminator.
ByteBuffer* Encoding::ConvertN(const Encoding& src, const Encoding& dst, const ByteBuffer& srcBytes) {
    if (const result r = Sim::TakeInjectedFailure("Encoding::ConvertN")) {
        SetLastResult(r);
        return nullptr;
    }
    std::size_t n = 0;
    const char* p = Remaining(srcBytes, n);
    std::wstring text;
    std::string bytes;
    if (!src.Decode(p, n, text) || !dst.Encode(text, bytes)) {
        SetLastResult(E_INVALID_ARG);
        return nullptr;
    }
    ByteBuffer* b = NewBuffer(bytes, false);
    SetLastResult(b ? E_SUCCESS : E_OUT_OF_MEMORY);
    return b;
}

}}  // namespace Tizen::Text
