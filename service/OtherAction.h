#pragma once
// What a request to the service asks for. Set by the dispatch (and by the
// engine on a deactivated account), read by the engine and the result builder.
typedef int OtherAction;

const OtherAction OTHER_ACTION_TOKEN_REQUEST = 0;
const OtherAction OTHER_ACTION_SIGN_OUT = 1;
const OtherAction OTHER_ACTION_VERIFICATION_CHECK = 2;
