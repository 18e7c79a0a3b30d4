#pragma once
// Enumerations of the web control, with the platform's values.

namespace Tizen { namespace Web { namespace Controls {

// Why a load failed (ILoadingListener::OnLoadingErrorOccurred).
enum LoadingErrorType {
    WEB_ERROR_UNKNOWN = 0,
    WEB_REQUEST_TIMEOUT = 1,       // no answer within the time limit
    WEB_NO_CONNECTION = 2,         // host not found, connection refused or dropped
    WEB_MIME_NOT_SUPPORTED = 3,    // the content type cannot be shown
    WEB_BAD_URL = 4,               // not an http, https or file URL, or not a page this control may open
    WEB_HTTP_RESPONSE = 5,         // the server answered with an HTTP error status (400 and above)
    WEB_OUT_OF_MEMORY = 6,         // the page is too large
    WEB_FILE_ACCESS_FAILED = 7,    // a file:// page that cannot be read
    WEB_REQUEST_MAX_EXCEEDED = 8,  // too many redirections
};

// What started a navigation (ILoadingListener::OnLoadingRequested).
enum WebNavigationType {
    WEB_NAVIGATION_LINK_CLICKED = 0,
    WEB_NAVIGATION_FORM_SUBMITTED = 1,
    WEB_NAVIGATION_BACKWARD_FORWARD = 2,
    WEB_NAVIGATION_RELOAD = 3,
    WEB_NAVIGATION_FORM_RESUBMITTED = 4,
    WEB_NAVIGATION_OTHER = 5,  // LoadUrl and redirections
};

// The answer to ILoadingListener::OnWebDataReceived.
enum WebDataHandlingDecision {
    WEB_DECISION_DOWNLOAD = 0,  // not shown: the load ends as canceled (nothing is downloaded here)
    WEB_DECISION_CONTINUE = 1,  // show the content
    WEB_DECISION_IGNORE = 2,    // not shown: the load ends as canceled
};

// WebSetting::SetCertificateErrorHandlingMode. Recorded only: a certificate that
// fails verification cancels the load in every mode.
enum CertificateErrorHandlingMode {
    WEB_CERTIFICATE_ERROR_HANDLING_MODE_USER_CONFIRM = 0,
    WEB_CERTIFICATE_ERROR_HANDLING_MODE_CANCEL = 1,
    WEB_CERTIFICATE_ERROR_HANDLING_MODE_CONTINUE = 2,
};

}}}  // namespace Tizen::Web::Controls
