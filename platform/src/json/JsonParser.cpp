/*
 * Parses a byte buffer holding JSON into a tree of IJsonValue objects. ParseN first checks the
 * injected-failure hook, takes the text up to the first NUL byte or the buffer's capacity, and
 * feeds it to nlohmann's SAX parser with a TreeBuilder as the handler. The builder keeps a stack
 * of open containers: each value event attaches to the innermost open container, and inside an
 * object it pairs with the key from the last key event. On success the caller gets the root and
 * owns it. On any failure the builder's destructor frees the partial tree, and ParseN returns null
 * with E_PARSING_FAILED.
 */
#include <Tizen/Web/Json/JsonParser.h>

#include <Sim/Faults.h>
#include <Sim/Utf8.h>
#include <Tizen/Web/Json/JsonArray.h>
#include <Tizen/Web/Json/JsonBool.h>
#include <Tizen/Web/Json/JsonNull.h>
#include <Tizen/Web/Json/JsonNumber.h>
#include <Tizen/Web/Json/JsonObject.h>
#include <Tizen/Web/Json/JsonString.h>

#include <nlohmann/json.hpp>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using Tizen::Base::String;

namespace Tizen { namespace Web { namespace Json {

namespace {

// Used for both string values and object keys.
String ToWide(const std::string& utf8) {
    return String(Sim::Utf8ToWideLenient(utf8.data(), utf8.size()).c_str());  // the lexer checked it
}

// Builds the value tree from nlohmann's SAX events, in document order. A key that occurs
// twice in one object keeps its first value.
class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    // If parsing stopped midway, frames remain and the bottom one holds the tree. Otherwise __root
    // is freed; it is null if TakeRoot already handed it out. The pending key of every open frame
    // is freed too.
    ~TreeBuilder() override {
        // Only the bottom of the stack owns the partial tree.
        if (!__stack.empty())
            delete __stack.front().value;
        else
            delete __root;
        for (auto& f : __stack) delete f.pendingKey;
    }

    // Hands ownership of the finished tree to the caller, so the destructor no longer frees it.
    IJsonValue* TakeRoot() {
        IJsonValue* r = __root;
        __root = nullptr;
        return r;
    }

    // Each scalar goes through Put, which frees the new value if it cannot be attached; returning
    // false stops sax_parse.
    bool null() override { return Put(new JsonNull()); }
    bool boolean(bool val) override { return Put(new JsonBool(val)); }
    bool number_integer(number_integer_t val) override { return Put(new JsonNumber(static_cast<long long>(val))); }
    bool number_unsigned(number_unsigned_t val) override {
        return Put(new JsonNumber(static_cast<unsigned long long>(val)));
    }
    bool number_float(number_float_t val, const string_t&) override { return Put(new JsonNumber(val)); }
    bool string(string_t& val) override { return Put(new JsonString(ToWide(val))); }
    // JSON text carries no binary values; refusing one ends the parse.
    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t) override { return Open(new JsonObject()); }
    // Remembers the key for the next value in the innermost object, freeing any earlier key that
    // was never used.
    bool key(string_t& val) override {
        Frame& f = __stack.back();
        delete f.pendingKey;
        f.pendingKey = new String(ToWide(val));
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(new JsonArray()); }
    bool end_array() override { return Close(); }

    // Returning false makes sax_parse return false, so ParseN reports E_PARSING_FAILED.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // One open container and, for an object, the key read but not yet paired with a value; the
    // frame owns that key until Attach passes it on.
    struct Frame {
        IJsonValue* value;
        String* pendingKey;
    };

    // Hands v to the open container (or makes it the root).
    bool Attach(IJsonValue* v) {
        if (__stack.empty()) {
            __root = v;
            return true;
        }
        Frame& f = __stack.back();
        // If the array refuses the value, Put or Open deletes it.
        if (f.value->GetType() == JSON_TYPE_ARRAY) return static_cast<JsonArray*>(f.value)->Add(v) == E_SUCCESS;
        auto* obj = static_cast<JsonObject*>(f.value);
        String* key = f.pendingKey;
        f.pendingKey = nullptr;
        // A value inside an object with no key before it is refused.
        if (!key) return false;
        if (obj->Add(key, v) != E_SUCCESS) {  // a repeated key: the first value stays
            delete key;
            delete v;
        }
        return true;
    }

    bool Put(IJsonValue* v) {
        if (!Attach(v)) {
            delete v;
            return false;
        }
        return true;
    }

    bool Open(IJsonValue* container) {
        // Counts open containers, so when the stack already holds MAX_DEPTH frames, one more
        // container is refused and the parse ends.
        if (static_cast<int>(__stack.size()) >= JsonParser::MAX_DEPTH) {
            delete container;
            return false;
        }
        // The outermost container is not attached; Close makes it the root.
        if (__stack.empty()) {
            __stack.push_back(Frame{container, nullptr});
            return true;
        }
        // Attach first so the partial tree always has a single owner; the container may be
        // dropped as a repeated key, then it is parsed into a detached holder.
        Frame& parent = __stack.back();
        if (parent.value->GetType() == JSON_TYPE_OBJECT) {
            bool present = false;
            if (parent.pendingKey) static_cast<JsonObject*>(parent.value)->ContainsKey(parent.pendingKey, present);
            if (present) {
                delete parent.pendingKey;
                parent.pendingKey = nullptr;
                // __detached owns the container, so it and everything later attached to it are
                // freed with the builder while its contents are still parsed.
                __detached.emplace_back(container);
                __stack.push_back(Frame{container, nullptr});
                return true;
            }
        }
        if (!Attach(container)) {
            delete container;
            return false;
        }
        __stack.push_back(Frame{container, nullptr});
        return true;
    }

    bool Close() {
        if (__stack.empty()) return false;
        // Closing the outermost container makes it the root; inner ones are already owned by their
        // parent or by __detached.
        if (__stack.size() == 1) __root = __stack.front().value;
        delete __stack.back().pendingKey;
        __stack.pop_back();
        return true;
    }

    std::vector<Frame> __stack;
    IJsonValue* __root = nullptr;
    std::vector<std::unique_ptr<IJsonValue>> __detached;  // values of repeated keys
};

}  // namespace

IJsonValue* JsonParser::ParseN(const Tizen::Base::ByteBuffer& jsonBuffer) {
    // An injected failure is reported as given and nothing is parsed.
    if (const result r = Sim::TakeInjectedFailure("JsonParser::ParseN")) {
        ::SetLastResult(r);
        return nullptr;
    }
    const byte* p = jsonBuffer.GetPointer();
    // A null pointer counts as an empty buffer. Capacity, not position or limit, bounds the scan.
    const std::size_t cap = p ? static_cast<std::size_t>(jsonBuffer.GetCapacity()) : 0;
    const void* zero = cap ? std::memchr(p, 0, cap) : nullptr;
    // The text ends at the first NUL: with capacity 10 and a NUL at offset 6, six bytes are
    // parsed.
    const std::size_t len = zero ? static_cast<std::size_t>(static_cast<const byte*>(zero) - p) : cap;
    try {
        TreeBuilder builder;
        // Empty text makes nlohmann report a parse error, so the result is E_PARSING_FAILED.
        const char* text = p ? reinterpret_cast<const char*>(p) : "";
        if (nlohmann::json::sax_parse(text, text + len, &builder)) {
            IJsonValue* root = builder.TakeRoot();
            if (root) {
                ::SetLastResult(E_SUCCESS);
                return root;
            }
        }
    } catch (...) {  // allocation failure or a lexer error: never past the API
    }
    ::SetLastResult(E_PARSING_FAILED);
    return nullptr;
}

}}}  // namespace Tizen::Web::Json
