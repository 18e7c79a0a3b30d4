/*
 * Converts between platform strings and two byte forms: UTF-8 text in a ByteBuffer, and standard
 * Base64 with "=" padding. The helpers above the public methods check that a character is a
 * Unicode scalar value, map a Base64 digit to its 6-bit value, and copy bytes into a freshly
 * constructed ByteBuffer. Each public method first asks Sim::TakeInjectedFailure whether to fail
 * under its own name. The methods returning a new buffer report their outcome through
 * SetLastResult; the others return it. The Base64 encoder reads only the bytes between the
 * buffer's position and limit, while the decoder yields a buffer whose limit equals its capacity.
 */
#include <Tizen/Base/Utility/StringUtil.h>

#include <Sim/Faults.h>
#include <Sim/Utf8.h>

#include <cstring>
#include <memory>

namespace Tizen { namespace Base { namespace Utility {

namespace {

// True only for code points up to U+10FFFF that are not surrogates. Going through unsigned int
// first makes a negative wchar_t a huge value that fails the range test.
bool IsScalarValue(wchar_t ch) {
    const auto cp = static_cast<unsigned long>(static_cast<unsigned int>(ch));
    return cp <= 0x10FFFFul && (cp < 0xD800ul || cp > 0xDFFFul);
}

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of kAlphabet; -1 marks any character outside it, including "=", so padding is rejected
// wherever the decoder reads it as a digit.
int Base64Value(wchar_t ch) {
    if (ch >= L'A' && ch <= L'Z') return ch - L'A';
    if (ch >= L'a' && ch <= L'z') return ch - L'a' + 26;
    if (ch >= L'0' && ch <= L'9') return ch - L'0' + 52;
    if (ch == L'+') return 62;
    if (ch == L'/') return 63;
    return -1;
}

// A new buffer of exactly bytes.size() + extra bytes (zero-filled), holding
// bytes at the start; position 0, limit = capacity. Null on failure.
ByteBuffer* NewBuffer(const std::string& bytes, int extra) {
    // Owned by unique_ptr until the end, so each early return frees the half-built buffer.
    auto pBuffer = std::make_unique<ByteBuffer>();
    const int capacity = static_cast<int>(bytes.size()) + extra;
    if (IsFailed(pBuffer->Construct(capacity))) {
        return nullptr;
    }
    if (!bytes.empty()) {
        const result r =
            pBuffer->SetArray(reinterpret_cast<const byte*>(bytes.data()), 0, static_cast<int>(bytes.size()));
        if (IsFailed(r)) {
            return nullptr;
        }
    }
    // Resetting position and limit here makes the whole capacity readable, including the extra
    // bytes after the copied data.
    pBuffer->SetPosition(0);
    pBuffer->SetLimit(capacity);
    return pBuffer.release();
}

}  // namespace

ByteBuffer* StringUtil::StringToUtf8N(const String& unicodeString) {
    // A nonzero injected result is reported as this call's failure before any work is done.
    if (const result r = Sim::TakeInjectedFailure("StringUtil::StringToUtf8N")) {
        SetLastResult(r);
        return nullptr;
    }
    const std::wstring& text = unicodeString.ToStdWString();
    for (wchar_t ch : text) {
        // Any surrogate or out-of-range character fails the whole call, so no replacement
        // character ever appears in the output.
        if (!IsScalarValue(ch)) {
            SetLastResult(E_INVALID_ARG);
            return nullptr;
        }
    }
    // The one extra byte leaves a terminating zero inside the limit, after the UTF-8 text.
    ByteBuffer* pBuffer = NewBuffer(Sim::WideToUtf8(text), 1);
    SetLastResult(pBuffer != nullptr ? E_SUCCESS : E_OUT_OF_MEMORY);
    return pBuffer;
}

result StringUtil::Utf8ToString(const char* pUtf8String, String& unicodeString) {
    if (pUtf8String == nullptr) {
        return E_INVALID_ARG;
    }
    // The null check comes first, so a null pointer gives E_INVALID_ARG even when a failure is
    // injected.
    if (const result r = Sim::TakeInjectedFailure("StringUtil::Utf8ToString")) {
        return r;
    }
    std::wstring decoded;
    // The input is taken up to its first NUL, and malformed UTF-8 anywhere rejects the whole
    // string.
    if (!Sim::Utf8ToWide(pUtf8String, std::strlen(pUtf8String), decoded)) {
        return E_INVALID_ARG;
    }
    unicodeString = String(decoded.c_str());
    return E_SUCCESS;
}

result StringUtil::EncodeToBase64String(const ByteBuffer& byteBuffer, String& base64String) {
    if (const result r = Sim::TakeInjectedFailure("StringUtil::EncodeToBase64String")) {
        return r;
    }
    const int position = byteBuffer.GetPosition();
    const int limit = byteBuffer.GetLimit();
    // An empty readable range is refused rather than encoded as an empty string.
    if (limit <= position) {
        return E_INVALID_ARG;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(byteBuffer.GetPointer()) + position;
    const std::size_t n = static_cast<std::size_t>(limit - position);

    std::wstring out;
    // Four output characters for each started group of three bytes, e.g. 5 bytes reserve 8.
    out.reserve((n + 2) / 3 * 4);
    std::size_t i = 0;
    // Each full group of three bytes packs into 24 bits and is split into four 6-bit indexes, high
    // bits first.
    for (; i + 3 <= n; i += 3) {
        const unsigned long v =
            (static_cast<unsigned long>(p[i]) << 16) | (static_cast<unsigned long>(p[i + 1]) << 8) | p[i + 2];
        out.push_back(static_cast<wchar_t>(kAlphabet[(v >> 18) & 0x3F]));
        out.push_back(static_cast<wchar_t>(kAlphabet[(v >> 12) & 0x3F]));
        out.push_back(static_cast<wchar_t>(kAlphabet[(v >> 6) & 0x3F]));
        out.push_back(static_cast<wchar_t>(kAlphabet[v & 0x3F]));
    }
    // One or two bytes remain. Missing bytes count as zero, and "=" replaces the digits they would
    // fill. For example, "Ma" (0x4D 0x61) gives v = 0x4D6100 and the indexes 19, 22 and 4, which
    // encode as "TWE=".
    if (i < n) {
        unsigned long v = static_cast<unsigned long>(p[i]) << 16;
        if (i + 1 < n) {
            v |= static_cast<unsigned long>(p[i + 1]) << 8;
        }
        out.push_back(static_cast<wchar_t>(kAlphabet[(v >> 18) & 0x3F]));
        out.push_back(static_cast<wchar_t>(kAlphabet[(v >> 12) & 0x3F]));
        out.push_back(i + 1 < n ? static_cast<wchar_t>(kAlphabet[(v >> 6) & 0x3F]) : L'=');
        out.push_back(L'=');
    }
    base64String = String(out.c_str());
    return E_SUCCESS;
}

ByteBuffer* StringUtil::DecodeBase64StringN(const String& base64String) {
    if (const result r = Sim::TakeInjectedFailure("StringUtil::DecodeBase64StringN")) {
        SetLastResult(r);
        return nullptr;
    }
    const std::wstring& text = base64String.ToStdWString();
    const std::size_t n = text.size();
    // Only padded, canonical input is accepted: the length must be a nonzero multiple of four.
    if (n == 0 || n % 4 != 0) {
        SetLastResult(E_INVALID_ARG);
        return nullptr;
    }
    std::size_t padding = 0;
    // Padding is counted from the last two characters only; an "=" earlier is caught later as an
    // invalid digit.
    if (text[n - 1] == L'=') {
        padding = text[n - 2] == L'=' ? 2 : 1;
    }
    std::string bytes;
    bytes.reserve(n / 4 * 3);
    for (std::size_t i = 0; i < n; i += 4) {
        const bool last = i + 4 == n;
        // In the last quad, padded positions are not read and contribute zero bits, so "TWE="
        // rebuilds v = 0x4D6100.
        const std::size_t digits = last ? 4 - padding : 4;
        unsigned long v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            int d = 0;
            if (k < digits) {
                d = Base64Value(text[i + k]);
                if (d < 0) {  // outside the alphabet, or "=" before the end
                    SetLastResult(E_INVALID_ARG);
                    return nullptr;
                }
            }
            v = (v << 6) | static_cast<unsigned long>(d);
        }
        // The bits that padding drops must be zero (canonical encoding).
        if ((padding == 1 && last && (v & 0xFFul) != 0) || (padding == 2 && last && (v & 0xFFFFul) != 0)) {
            SetLastResult(E_INVALID_ARG);
            return nullptr;
        }
        // One "=" leaves two bytes and two leave one, e.g. "TWE=" yields 0x4D 0x61.
        bytes.push_back(static_cast<char>((v >> 16) & 0xFF));
        if (digits > 2) bytes.push_back(static_cast<char>((v >> 8) & 0xFF));
        if (digits > 3) bytes.push_back(static_cast<char>(v & 0xFF));
    }
    ByteBuffer* pBuffer = NewBuffer(bytes, 0);
    SetLastResult(pBuffer != nullptr ? E_SUCCESS : E_OUT_OF_MEMORY);
    return pBuffer;
}

}}}  // namespace Tizen::Base::Utility
