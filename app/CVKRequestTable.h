#pragma once
// The form manager's account-server requests, one row a request kind: the line
// logged when the step begins, the waiting popup, the reply file the request
// client writes, the body and the Start operation, the name a failed start is
// logged under, where the server's error words are read from when the request
// fails, what follows a failed request, and the form manager's handler of its reply.
//
// Most kinds start straight from their row (Start). The kinds that differ (the
// legal texts, the password confirmation, the profile pair, the sign-out at the
// server, one special-terms document) start in CVKFormManager's own functions
// and take their log line, reply file and error words from the row.
#include "EJXRequestMethodType.h"
#include "JXTermsFormMode.h"

#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Base/String.h>

class CJXUtil;
class CVKCommunicateServer;
class CVKFormManager;
class CVKHttpBodyFactory;

class CVKRequestTable {
public:
    // When the step shows the waiting popup.
    enum WaitingPopup {
        WAITING_POPUP_NONE,
        WAITING_POPUP_FIRST,    // before the request client is made
        WAITING_POPUP_STARTED,  // once the request has been submitted
    };
    // Where the error code and description of a failed request are read.
    enum ErrorReply {
        ERROR_REPLY_NONE,      // nowhere (GetParsingNetErrorMsg fails)
        ERROR_REPLY_XML,       // the XML file, when it is XML
        ERROR_REPLY_XML_ANY,   // the XML file, whatever it holds
        ERROR_REPLY_JSON,      // the JSON file
        ERROR_REPLY_LOG_ONLY,  // only the row's error log line (success, nothing read)
    };
    // What a request that fails at the server is followed by.
    enum Failure {
        FAILURE_SERVER_CODE,   // the popup of the server's error code
        FAILURE_LEGAL_TEXT,    // asked again one level up (country default, global)
        FAILURE_SIGN_OUT,      // the caller hears the sign-out failed
        FAILURE_PROCESSING,    // the processing-failed popup
        FAILURE_COUNTRY_ZONE,  // the road goes on without the country zone
        FAILURE_SIGN_IN,       // the sign-in-failed popup, back to the sign-in
    };

    using BodyBuilder = Tizen::Base::ByteBuffer* (*)(CVKHttpBodyFactory& factory,
                                                     Tizen::Base::Collection::IList* pArgs);
    using StartWithBody = result (CVKCommunicateServer::*)(Tizen::Base::ByteBuffer* pBody);
    using StartWithoutBody = result (CVKCommunicateServer::*)();
    // What the form manager does with a successful reply of the row's request.
    using ReplyHandler = void (CVKFormManager::*)();

    struct Row {
        EJXRequestMethodType kind;
        const char* pStartLog;  // logged when the step begins; null: nothing
        WaitingPopup popup;
        const char* pReplyXml;         // the reply file in the data folder: this name,
        const wchar_t* pReplyJson;     // or this one; neither: no reply file
        BodyBuilder pBody;             // null: the Start operation takes no body
        StartWithBody pStartWithBody;  // the Start operation; both null: started by
        StartWithoutBody pStartPlain;  //   the form manager's own function
        const char* pStartName;        // the name a failed start is logged under
        ErrorReply errorReply;
        const char* pErrorXml;
        const wchar_t* pErrorJson;
        const char* pErrorLog;  // logged before the error words are read
        Failure failure;
        bool holdsTokens;  // the reply file is removed once read or failed
        ReplyHandler pOnReply;
    };

    // The row of a request kind; null for events that are no request.
    static const Row* Find(int kind);
    // The row's reply file in this instance's reply folder (CVKReplyFolder); empty when it has none.
    static Tizen::Base::String ReplyPath(const Row& row);
    // Whether a screen reads the row's reply after its handler (a legal text, a list the screen
    // shows: none of them names the user), so that it stays until the program's end.
    static bool IsReadByScreen(const Row& row);
    // Removes the row's reply file, if it is there.
    static void RemoveReply(const Row& row);
    // Removes every reply file of the table found in folder (ending in "/"): the program's start
    // removes those that earlier versions, which had no reply folder, left in the data folder.
    static void RemoveReplies(const Tizen::Base::String& folder);
    // Logs the row's start line, if it has one.
    static void LogStart(const Row& row);
    // Builds the body and calls the row's Start operation on client.
    static result Start(const Row& row, CVKCommunicateServer& client, CVKHttpBodyFactory& factory,
                        Tizen::Base::Collection::IList* pArgs);
    // Whether the row starts from the table (Start) rather than in a function of its own.
    static bool StartsFromTable(const Row& row);
    // The legal text a terms request asks for: the terms for JX_RM_TNC_GET_TAC, else the
    // privacy policy.
    static JX_TERMSFORM_MODE LegalTextMode(EJXRequestMethodType kind);
    // The server's error code and description of a failed request of row, read as
    // the row says; outputs are only assigned.
    static result ReadServerError(const Row& row, CJXUtil& util, Tizen::Base::String& code,
                                  Tizen::Base::String& description);

    CVKRequestTable() = delete;

private:
    // A member, so that its rows may name the form manager's own reply handlers.
    static const Row ROWS[];
};
