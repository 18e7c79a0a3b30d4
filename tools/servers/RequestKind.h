#pragma once

namespace Servers {

// The body format of a reply (and of an error reply).
enum class ReplyFormat { Xml, Json, Text, Html };

// One kind of request that the programs send, told apart by method and path.
struct RequestKind {
    const char* name;         // stable name used in the record, failure rules and the README
    const char* role;         // the host role: "auth", "profile", "account", "license", "legal"
    const char* method;       // "GET", "POST", "PUT", "DELETE"
    const char* pathPattern;  // ECMAScript regular expression over the whole path (not decoded)
    ReplyFormat reply;        // format of a successful reply
    ReplyFormat error;        // format of an error reply (what the program's error reader expects)
};

}  // namespace Servers
