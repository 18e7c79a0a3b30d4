#pragma once
// The XML reply readers both programs share (libxml2). Replies are read
// through the platform's file class (device paths are mapped) and parsed
// without network access. The readers decide on element children, never on
// whitespace text nodes, so compact and indented replies read the same.
// An element's text is the content of its first child node (empty when it
// has none). Names are compared exactly. pTag is the caller's log tag;
// pReader, when given, names the reader in the failure and not-found lines
// ("<tag> <reader> pRoot is null", "<tag> <reader> no searching..").
#include "TncMandatoryParam.h"

#include <Tizen/Base/String.h>
#include <Tizen/Base/Result.h>
#include <Tizen/Base/Collection/IList.h>

#include <functional>
#include <string>

class CVKXmlReply {
public:
    // True when the file exists, parses as XML and has a root element.
    static bool IsXmlFile(const char* pPath, const char* pTag);
    // True when the file exists and holds both "<HTML>" and "<HEAD>".
    static bool IsHtmlFile(const char* pPath, const char* pTag);

    // The text of the first element of that name met by the reply walk (each
    // child of the root, its first element child, and on through siblings
    // and ancestors' siblings); "N/A" and "N/A N/A" read as empty; empty when
    // the file is missing or unreadable or no element matches.
    static Tizen::Base::String GetValueofXmlElement(const char* pPath, const Tizen::Base::String& name,
                                                    const char* pTag, const char* pReader = nullptr);
    // The same over a reply held in memory (its text as the server sent it).
    static Tizen::Base::String GetValueofXmlElementOfReply(const std::string& reply, const Tizen::Base::String& name,
                                                           const char* pTag, const char* pReader = nullptr);
    // The text of a reply that is one element of that name holding only its text
    // ("<boolean>true</boolean>", "<string>ID</string>"); empty for any other reply (its
    // failure logged "<tag> GetValueofXmlStringElement no searching..").
    static Tizen::Base::String GetValueofXmlStringElement(const char* pPath, const Tizen::Base::String& name,
                                                          const char* pTag);
    // The same over a reply held in memory.
    static Tizen::Base::String GetValueofXmlStringElementOfReply(const std::string& reply,
                                                                 const Tizen::Base::String& name, const char* pTag);
    // Appends (new String, owned by the list's owner) the texts of elements of
    // that name one level below the root's children: with an empty filter the
    // first one; with a filter every one that follows a sibling whose text
    // equals the filter. A root child of that name itself is taken and ends
    // the walk. 0x80000000 when the file is missing or unreadable.
    static result GetValueofXmlElementFor2DepthNode(const char* pPath, const Tizen::Base::String& name,
                                                    Tizen::Base::Collection::IList& out,
                                                    const Tizen::Base::String& filter, const char* pTag,
                                                    const char* pReader = nullptr);
    // Which element names an error reply's code and message may have.
    enum ErrorNames {
        ERROR_NAMES_CODE_MESSAGE,             // "code", "message" (the service)
        ERROR_NAMES_WITH_ERRORCODE_ERRORDESC  // also "ErrorCode", "ErrorDesc" (the UI program)
    };
    // The code and message texts among the root's children (a later element of
    // a name overwrites an earlier one). 0x80000000 when the file is missing or
    // unreadable.
    static result GetValueofXmlElementForNetError(const char* pPath, Tizen::Base::String& code,
                                                  Tizen::Base::String& message, ErrorNames names, const char* pTag,
                                                  const char* pReader = nullptr);

    // Receives the registry entries a reader derives (section, key, value).
    typedef std::function<void(const Tizen::Base::String&, const Tizen::Base::String&, const Tizen::Base::String&)>
        RegistryEntrySink;
    // The sign-up field list: every field element (an element child of the root with
    // content), in order, appends its name to names (a new String the list's owner
    // deletes) and, with a sink, gives it "ListableField" / name / its
    // "selectionElementList" attribute (for "prefixName", "genderTypeCode" and
    // "relationshepStatusCode" when they carry one), then "Join" / name / its text. count
    // receives the number of fields. 0x80000000 when the file is missing (logged "<tag>
    // <reader> Xml file is not exist"), does not parse or holds no field.
    static result ReadFieldList(const char* pPath, int& count, Tizen::Base::Collection::IList& names,
                                const RegistryEntrySink& sink, const char* pTag, const char* pReader = nullptr);

    // The update-check reply: among the children of the root's first element, each "list"
    // element's children whose attribute value is "upgrade", "version", "downLoadURI" or
    // "contentSize" give their text, which is appended to the output of that name.
    // 0x80000000 when the file is unreadable or the root's first element has no child
    // (logged "<tag> <reader> First element is null").
    static result GetValueofXmlElementForUpdateCheck(const char* pPath, Tizen::Base::String& upgrade,
                                                     Tizen::Base::String& version, Tizen::Base::String& downloadUri,
                                                     Tizen::Base::String& contentSize, const char* pTag,
                                                     const char* pReader = nullptr);

    // The terms-checklist reply as a new record (caller deletes), or null when
    // the file is missing, does not parse, or holds none of the checklist's
    // flag elements (requireTncAccepted, privacyAccepted, requireNameCheck,
    // requireEmailValidation): an unreadable checklist is a failure, never
    // "nothing required".
    // isAddInfomarion: set by "mandatoryCheckListVO" from its last element
    // child (true unless that is "prefixName", "genderTypeCode" or
    // "relationshepStatusCode"); any later field element clears it.
    static TncMandatoryParam* ParseChecklistN(const char* pPath, const char* pTag);

    CVKXmlReply() = delete;
};
